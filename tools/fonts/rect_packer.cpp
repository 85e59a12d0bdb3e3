/*
 * Places boxes in rows from the top of a sheet of fixed width and returns the height the rows
 * need, or -1 when a box is too wide.
 */
#include "shelf_packer.h"

#include <algorithm>
#include <numeric>

namespace packing {

int packShelves(std::vector<Box>& boxes, int sheetWidth, int padding) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps shelves full; ties keep input order so the result is stable.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return boxes[a].height > boxes[b].height; });

  int shelfY = padding, shelfHeight = 0, penX = padding;
  for (size_t i : order) {
    Box& box = boxes[i];
    // At sheet width 64 and padding 1 a box 62 wide still fits and one of 63 ends the packing.
    if (box.width + 2 * padding > sheetWidth) return -1;
    if (penX + box.width + padding > sheetWidth) {
      shelfY += shelfHeight + padding;
      shelfHeight = 0;
      penX = padding;
    }
    box.x = penX;
    box.y = shelfY;
    penX += box.width + padding;
    shelfHeight = std::max(shelfHeight, box.height);
  }
  return shelfY + shelfHeight + padding;
}

}  // namespace packing
