#pragma once
// The contrast ratio of two colours by their relative luminance (sRGB), the measure text
// legibility is judged by: body text needs 4.5:1.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace testsupport {

inline double relativeLuminance(uint8_t r, uint8_t g, uint8_t b) {
  auto channel = [](uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

// For any colour with r, g and b members; alpha is not looked at.
template <typename Color>
double contrastRatio(const Color& a, const Color& b) {
  const double la = relativeLuminance(a.r, a.g, a.b), lb = relativeLuminance(b.r, b.g, b.b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace testsupport
