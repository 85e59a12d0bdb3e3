#pragma once
// A drawing kept in a texture of its own: a subtree is drawn into it once and then shown as one
// copy per frame until its look changes. Its pixels are output pixels (the area in points times
// the renderer's output scale), so it stays as sharp as direct drawing on a dense screen.
//
// Its owner decides when the look changed (invalidate); a new SDL renderer or another output
// scale makes the picture stale by itself. When the renderer cannot draw into textures, or the
// area is larger than a texture may be, record() keeps nothing and the owner draws directly.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/renderer.h"

struct SDL_Texture;

namespace engine {

class Node;

class Picture {
 public:
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  // Holds a drawing made for this renderer at its current output scale, not invalidated since.
  bool isCurrent(const Renderer& renderer) const;
  // Runs `draw` with the renderer drawing into the picture: `area` (in the coordinates `draw`
  // draws in) is what the picture shows, drawn as it lands with its top-left corner at the world
  // point `corner` (the same fraction of a pixel). False, with nothing kept, when it cannot be done.
  bool record(Renderer& renderer, const Rect& area, Vec2 corner, const std::function<void()>& draw);
  // Shows the recorded area with its top-left corner at the world point `corner`.
  void draw(Renderer& renderer, Vec2 corner, uint8_t opacity);
  // The look changed: the next record draws afresh (into the same texture when the size fits).
  void invalidate() {
    current_ = false;
    shownUnchanged_ = false;
  }
  // The owner's word that its drawing is opaque throughout, over the frame's background colour
  // (see Renderer::PictureKind): the picture is then copied without blending and never read
  // back, though SDL's blending into it may leave full alpha a step short.
  void setOpaque(bool opaque) { opaque_ = opaque; }
  // The owner's word that its drawing is pieces side by side, none over another (a nine-slice):
  // they are copied in as they are, without blending, nothing is read back, and only the pieces
  // not opaque are blended when the picture is shown. Recording then costs about as much as
  // drawing directly, so show() records at once, and again when the drawing stands off its phase.
  void setCopying(bool copying) {
    if (copying != copying_) release();
    copying_ = copying;
  }
  // Draws `node` as Node::visit does, through the picture: its subtree is recorded (with `area`
  // in the node's own coordinates, placed by a translation) the second time in a row it is shown
  // with the picture not current (the first it is drawn directly), then shown from it; drawn
  // directly when it cannot be recorded. While the node moves, the picture moves
  // whole pixels and may stand up to a pixel off; standing still off its phase, the node is
  // drawn directly. The node's opacity applies to the picture as a whole.
  void visit(Node& node, const Rect& area, Renderer& renderer, const AffineTransform& parentToWorld,
             uint8_t parentOpacity);
  // What visit does for any drawing: `drawing(toWorld, opacity)` draws `area` (in its own
  // coordinates, which `toWorld` only translates) either directly, or into the picture with an
  // identity transform and full opacity, the picture then shown at `opacity`.
  void show(Renderer& renderer, const Rect& area, const AffineTransform& toWorld, uint8_t opacity,
            const std::function<void(const AffineTransform&, uint8_t)>& drawing);
  // Lets go of the texture.
  void release();
  // Bytes of texture held.
  long bytes() const { return texture_ ? 4L * width_ * height_ : 0; }

 private:
  // Makes the plain-alpha copy of a premultiplied drawing (renderers that cannot blend it as it is).
  bool unpremultiply(Renderer& renderer);
  // The parts of the plain-alpha copy worth drawing.
  void findPieces(const std::vector<uint32_t>& pixels);

  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;  // pixels
  Rect area_;
  float scale_ = 0;
  Vec2 phase_;       // of the corner, in output pixels, when recorded
  Vec2 lastCorner_;  // where it was shown last
  // visit drew the node directly last time, not invalidated since, with this area.
  bool shownUnchanged_ = false;
  Rect shownArea_;
  unsigned generation_ = 0;
  bool current_ = false;
  bool premultiplied_ = false;
  bool opaque_ = false;
  bool copying_ = false;
  std::vector<Renderer::PicturePiece> pieces_;  // what draw copies
};

}  // namespace engine
