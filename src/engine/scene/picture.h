#pragma once
// A drawing kept in a texture of its own: a subtree is drawn into it once and then shown as one
// copy per frame until its look changes. Its pixels are output pixels (the area in points times
// the renderer's output scale), so it stays as sharp as direct drawing on a dense screen.
//
// Its owner decides when the look changed (invalidate); a new SDL renderer or another output
// scale makes the picture stale by itself. When the renderer cannot draw into textures, or the
// area is larger than a texture may be, record() keeps nothing and the owner draws directly.
#include <functional>

#include "engine/base/types.h"

struct SDL_Texture;

namespace engine {

class Node;
class Renderer;

class Picture {
 public:
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // Holds a drawing made for this renderer at its current output scale, not invalidated since.
  bool isCurrent(const Renderer& renderer) const;
  // Runs `draw` with the renderer drawing into the picture: `area` (in the coordinates `draw`
  // draws in) is what the picture shows. False, with nothing kept, when it cannot be done.
  bool record(Renderer& renderer, const Rect& area, const std::function<void()>& draw);
  // Shows the recorded area with its coordinates mapped to the world by `toWorld` (a translation).
  void draw(Renderer& renderer, const AffineTransform& toWorld, uint8_t opacity);
  // The look changed: the next record draws afresh (into the same texture when the size fits).
  void invalidate() { current_ = false; }
  // Draws `node` as Node::visit does, through the picture: its subtree is recorded (with `area`
  // in the node's own coordinates) unless the picture is current, then shown; drawn directly when
  // it cannot be recorded. The node's opacity applies to the picture as a whole.
  void visit(Node& node, const Rect& area, Renderer& renderer, const AffineTransform& parentToWorld,
             uint8_t parentOpacity);
  // Lets go of the texture.
  void release();
  // Bytes of texture held.
  long bytes() const { return texture_ ? 4L * width_ * height_ : 0; }

 private:
  // Makes the plain-alpha copy of a premultiplied drawing (renderers that cannot blend it as it is).
  bool unpremultiply(Renderer& renderer);

  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;  // pixels
  Rect area_;
  float scale_ = 0;
  unsigned generation_ = 0;
  bool current_ = false;
  bool premultiplied_ = false;
};

}  // namespace engine
