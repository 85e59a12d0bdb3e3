#pragma once
// Places rectangles on a sheet of fixed width with the skyline bottom-left rule: each box,
// tallest first, goes where its top edge ends lowest. Deterministic: equal inputs give equal
// placements, so generated sheets are reproducible.
#include <vector>

namespace packing {

struct Box {
  int width = 0, height = 0;  // size to place, padding excluded
  int x = 0, y = 0;           // placement, filled in by packBoxes
};

// Places every box on a sheet `sheetWidth` wide, with `padding` free pixels around each box
// (also between a box and the sheet's edge). Returns the sheet height used, or -1 when a box
// is wider than the sheet.
int packBoxes(std::vector<Box>& boxes, int sheetWidth, int padding);

struct Sheet {
  int width = 0, height = 0;
};

// Places every box on the sheet of least area no side of which is longer than `maxSide`: every
// width from the widest box up, in steps of `step`, is tried; heights are rounded up to `step`;
// of equal areas the narrower sheet wins. An empty sheet (0 x 0) when the boxes do not fit.
Sheet packBoxesTight(std::vector<Box>& boxes, int maxSide, int padding, int step);

}  // namespace packing
