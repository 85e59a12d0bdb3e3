#include "rect_packer.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace packing {

namespace {
// The top outline of what has been placed: segments [x, x + width) at height y.
struct Segment {
  int x, y, width;
};

// Lowest y at which a box `width` wide fits with its left edge at segment `first`; INT_MAX
// when it would run past the sheet.
int fitHeight(const std::vector<Segment>& skyline, size_t first, int width, int sheetWidth) {
  const int left = skyline[first].x;
  if (left + width > sheetWidth) return INT_MAX;
  int y = 0;
  for (size_t i = first; i < skyline.size() && skyline[i].x < left + width; ++i) y = std::max(y, skyline[i].y);
  return y;
}

void raise(std::vector<Segment>& skyline, int x, int width, int top) {
  const int right = x + width;
  std::vector<Segment> next;
  for (const Segment& s : skyline)
    if (s.x < x) next.push_back({s.x, s.y, std::min(s.x + s.width, x) - s.x});
  next.push_back({x, top, width});
  for (const Segment& s : skyline)
    if (s.x + s.width > right) {
      const int from = std::max(s.x, right);
      next.push_back({from, s.y, s.x + s.width - from});
    }
  // Join neighbours of equal height so the outline stays short.
  skyline.clear();
  for (const Segment& s : next) {
    if (!skyline.empty() && skyline.back().y == s.y)
      skyline.back().width += s.width;
    else
      skyline.push_back(s);
  }
}
}  // namespace

int packBoxes(std::vector<Box>& boxes, int sheetWidth, int padding) {
  std::vector<size_t> order(boxes.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first, then widest; ties keep input order so the result is stable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (boxes[a].height != boxes[b].height) return boxes[a].height > boxes[b].height;
    return boxes[a].width > boxes[b].width;
  });

  // Work in padded sizes on a sheet without its right padding column.
  const int usable = sheetWidth - padding;
  std::vector<Segment> skyline{{padding, padding, usable - padding}};
  int sheetHeight = padding;
  for (size_t index : order) {
    Box& box = boxes[index];
    const int w = box.width + padding, h = box.height + padding;
    if (w > usable - padding) return -1;
    int bestY = INT_MAX, bestX = 0;
    for (size_t i = 0; i < skyline.size(); ++i) {
      const int y = fitHeight(skyline, i, w, usable);
      if (y < bestY) {
        bestY = y;
        bestX = skyline[i].x;
      }
    }
    box.x = bestX;
    box.y = bestY;
    raise(skyline, bestX, w, bestY + h);
    sheetHeight = std::max(sheetHeight, bestY + h);
  }
  return sheetHeight;
}

Sheet packBoxesTight(std::vector<Box>& boxes, int maxSide, int padding, int step) {
  auto roundUp = [step](int v) { return (v + step - 1) / step * step; };
  int widest = 0;
  for (const Box& box : boxes) widest = std::max(widest, box.width);
  Sheet best;
  long bestArea = LONG_MAX;
  for (int width = roundUp(widest + 2 * padding); width <= maxSide; width += step) {
    const int height = packBoxes(boxes, width, padding);
    if (height < 0 || roundUp(height) > maxSide) continue;
    const long area = static_cast<long>(width) * roundUp(height);
    if (area < bestArea) {
      bestArea = area;
      best = {width, roundUp(height)};
    }
  }
  if (best.width > 0) packBoxes(boxes, best.width, padding);
  return best;
}

}  // namespace packing
