#pragma once
// The dim behind a dialog or an overlay: a translucent colour layer over everything drawn before
// it. While it is the only backdrop showing, the page under it and the dim are kept as one
// picture, so a frame costs one copy instead of the page and a full-window blend. A frame in
// which an action, update or timer changed a node that is not drawn over the backdrop (see
// drawsUnder) is drawn directly, as is the first frame after it shows, after such a change or
// after invalidate(); the next frame with the page still unchanged records the picture. When the output keeps the last
// frame (Renderer::keepsLastFrame) and the page has not changed since, a frame redraws only where what lies over the
// backdrop was drawn last frame or is drawn now: a spinner turning over a dialog costs its own rectangle.
#include <optional>

#include "engine/scene/layer.h"
#include "engine/scene/picture.h"

namespace engine {

class Backdrop : public ColorLayer {
 public:
  static Backdrop* create(const Color4B& color);  // window-sized
  // The page under it changed in a way no action, update or timer shows (a direct call).
  void invalidate() {
    picture_.invalidate();
    lastOver_.reset();
  }
  // Lets go of the picture (the backdrop is not shown).
  void release() {
    picture_.release();
    lastOver_.reset();
  }
  // True when `node` is drawn over the backdrop: the backdrop's own subtree, or later in the
  // drawing order. Changes to such nodes leave the picture as it is.
  bool drawsUnder(const Node* node) const;
  // Draws `scene` (an ancestor) as its visit would, with the part under the backdrop from the
  // picture. The backdrop's ancestors must be plain nodes (no clip or picture of their own).
  void drawScene(Scene& scene, Renderer& renderer, const AffineTransform& parentToWorld, uint8_t parentOpacity);

  void setVisible(bool visible) override;
  void onEnter() override;
  void onExit() override;

 private:
  friend class Scene;
  // A node on the way from the scene down to the backdrop, placed as its visit places it.
  struct Placed {
    Node* node;
    AffineTransform toWorld;
    uint8_t opacity;
  };
  std::vector<Placed> placedPath(Scene& scene, const AffineTransform& parentToWorld, uint8_t parentOpacity);
  bool pageChanged() const;
  void drawUnder(const std::vector<Placed>& path, Renderer& renderer);
  void drawOver(const std::vector<Placed>& path, Renderer& renderer);
  Scene* scene_ = nullptr;  // the scene it is registered with while it is in one
  Picture picture_;
  // Where the drawing over the backdrop lay in the last frame drawn from the picture; none when
  // the last frame was not.
  std::optional<Rect> lastOver_;
};

}  // namespace engine
