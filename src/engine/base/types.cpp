/*
 * Computes rectangle overlap and bounds, and combines, inverts and applies affine transforms. The
 * operations return new values and leave their operands unchanged. Rectangles are rebuilt from
 * minimum and maximum edges.
 */
#include "engine/base/types.h"

#include <algorithm>

namespace engine {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const AffineTransform AffineTransform::IDENTITY{};

bool Rect::intersects(const Rect& o) const {
  return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

// An empty rectangle still counts as a point: joining one at 0,0 stretches the result to the
// origin.
Rect Rect::unionWith(const Rect& o) const {
  float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
  float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

AffineTransform AffineTransform::concat(const AffineTransform& p) const {
  return {p.a * a + p.c * b, p.b * a + p.d * b,          p.a * c + p.c * d,
          p.b * c + p.d * d, p.a * tx + p.c * ty + p.tx, p.b * tx + p.d * ty + p.ty};
}

AffineTransform AffineTransform::inverse() const {
  float det = a * d - b * c;
  if (det == 0) return IDENTITY;  // a node scaled to zero maps nothing back; identity is harmless
  float inv = 1 / det;
  // For scale 2 and tx 10, det is 4 and the result has scale 0.5 and tx -5, taking 10 back to 0.
  return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// All four corners are needed because rotation can make any of them the extreme one.
Rect AffineTransform::applyToRect(const Rect& r) const {
  Vec2 p[4] = {apply({r.minX(), r.minY()}), apply({r.maxX(), r.minY()}), apply({r.maxX(), r.maxY()}),
               apply({r.minX(), r.maxY()})};
  float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
  for (const Vec2& q : p) {
    x0 = std::min(x0, q.x);
    x1 = std::max(x1, q.x);
    y0 = std::min(y0, q.y);
    y1 = std::max(y1, q.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace engine
