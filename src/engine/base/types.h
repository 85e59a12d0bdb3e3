/*
 * Provides the points, sizes, rectangles, colours and transforms that geometry and drawing code
 * pass by value. Rectangles are built from a point and a size, and transforms map points and
 * rectangles between coordinate spaces. Default values are zero geometry, opaque white and the
 * identity transform.
 */
#pragma once
// Geometry and colour value types. Coordinates are design points, y grows upward.
#include <cstdint>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  // Compares floats exactly, so results reached by different arithmetic may differ.
  constexpr bool operator==(const Vec2&) const = default;
};

struct Size {
  float width = 0, height = 0;
  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr bool operator==(const Size&) const = default;
};

// Stores a corner and a size; the far edges are computed on demand, so x 10 with width 5 gives
// maxX 15. Sizes are not normalised: with a negative width minX exceeds maxX and containsPoint
// matches nothing.
struct Rect {
  Vec2 origin;
  Size size;
  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float minX() const { return origin.x; }
  float maxX() const { return origin.x + size.width; }
  float minY() const { return origin.y; }
  float maxY() const { return origin.y + size.height; }
  float midX() const { return origin.x + size.width / 2; }
  float midY() const { return origin.y + size.height / 2; }
  // Edges included.
  bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
  bool intersects(const Rect& o) const;
  Rect unionWith(const Rect& o) const;
  bool operator==(const Rect&) const = default;
};

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static const Color3B WHITE, BLACK;
};

// Alpha defaults to 255, so a colour given only r, g and b is opaque.
struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr bool operator==(const Color4B&) const = default;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
  // These defaults leave a point where it is; a to d carry scale and rotation, tx and ty the shift
  // added afterwards.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Order matters: scaling by 2 and then a parent shift of 10 takes x 3 to 16, the reverse order
  // to 26.
  AffineTransform concat(const AffineTransform& parent) const;  // this, then parent
  AffineTransform inverse() const;
  Rect applyToRect(const Rect& r) const;  // bounding box of the transformed rectangle
  static const AffineTransform IDENTITY;
};

}  // namespace engine
