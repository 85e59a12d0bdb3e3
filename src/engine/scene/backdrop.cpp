#include "engine/scene/backdrop.h"

#include <algorithm>

#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {
// The smallest rectangle holding both; an empty one holds nothing.
Rect bounds(const Rect& a, const Rect& b) {
  if (a.size.width <= 0 || a.size.height <= 0) return b;
  if (b.size.width <= 0 || b.size.height <= 0) return a;
  const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
  return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}
}  // namespace

Backdrop* Backdrop::create(const Color4B& color) {
  auto* backdrop = new Backdrop();
  backdrop->picture_.setOpaque(true);
  const Size window = SceneContext::get().designSize;
  backdrop->setColor(Color3B{color.r, color.g, color.b});
  backdrop->setOpacity(color.a);
  backdrop->setContentSize(window);
  backdrop->autorelease();
  return backdrop;
}

void Backdrop::setVisible(bool visible) {
  if (visible != visible_) invalidate();
  ColorLayer::setVisible(visible);
}

void Backdrop::onEnter() {
  ColorLayer::onEnter();
  for (Node* n = getParent(); n && !scene_; n = n->getParent()) scene_ = dynamic_cast<Scene*>(n);
  if (scene_) scene_->backdrops_.push_back(this);
}

void Backdrop::onExit() {
  if (scene_) std::erase(scene_->backdrops_, this);
  scene_ = nullptr;
  release();
  ColorLayer::onExit();
}

bool Backdrop::drawsUnder(const Node* node) const {
  std::vector<const Node*> mine;  // the backdrop and its ancestors
  for (const Node* n = this; n; n = n->getParent()) mine.push_back(n);
  const Node* below = nullptr;  // the child of `n` on the way down to `node`
  for (const Node* n = node; n; below = n, n = n->getParent()) {
    auto it = std::find(mine.begin(), mine.end(), n);
    if (it == mine.end()) continue;
    if (it == mine.begin()) return true;  // in the backdrop's own subtree
    if (!below) return false;             // an ancestor of the backdrop: all under it may change
    // The first of the two branches in the drawing order is drawn under the other.
    for (const Node* child : n->getChildren()) {
      if (child == *(it - 1)) return true;
      if (child == below) return false;
    }
    return false;
  }
  return false;  // not in the backdrop's tree: no telling
}

bool Backdrop::pageChanged() const {
  const SceneContext& context = SceneContext::get();
  if (context.actions.changedNodeDied() || context.scheduler.changedNodeDied()) return true;
  auto under = [this](const Node* node) { return !drawsUnder(node); };
  return std::any_of(context.actions.lastChanged().begin(), context.actions.lastChanged().end(), under) ||
         std::any_of(context.scheduler.lastChanged().begin(), context.scheduler.lastChanged().end(), under);
}

std::vector<Backdrop::Placed> Backdrop::placedPath(Scene& scene, const AffineTransform& parentToWorld,
                                                   uint8_t parentOpacity) {
  std::vector<Placed> path;
  for (Node* n = this; n != &scene; n = n->getParent()) path.push_back(Placed{n, {}, 0});
  path.push_back(Placed{&scene, {}, 0});
  std::reverse(path.begin(), path.end());
  AffineTransform toWorld = parentToWorld;
  unsigned opacity = parentOpacity;
  for (Placed& placed : path) {
    toWorld = placed.node->getNodeToParentTransform().concat(toWorld);
    opacity = placed.node->getOpacity() * opacity / 255;
    placed.toWorld = toWorld;
    placed.opacity = static_cast<uint8_t>(opacity);
  }
  return path;
}

// What the visits of the nodes on the path draw before the backdrop's fill, in their order
// (children of negative z, the node's own content, the others), then the fill, over the frame's
// background (an opaque picture starts from it).
void Backdrop::drawUnder(const std::vector<Placed>& path, Renderer& renderer) {
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const Placed& at = path[i];
    bool drewOwn = false;
    for (Node* child : at.node->getChildren()) {
      if (!drewOwn && child->getLocalZOrder() >= 0) {
        at.node->draw(renderer, at.toWorld, at.opacity);
        drewOwn = true;
      }
      if (child == path[i + 1].node) break;
      child->visit(renderer, at.toWorld, at.opacity);
    }
  }
  const Placed& self = path.back();
  for (Node* child : getChildren()) {
    if (child->getLocalZOrder() >= 0) break;
    child->visit(renderer, self.toWorld, self.opacity);
  }
  ColorLayer::draw(renderer, self.toWorld, self.opacity);
}

// The rest of those visits, from the backdrop's children over it back up to the scene.
void Backdrop::drawOver(const std::vector<Placed>& path, Renderer& renderer) {
  const Placed& self = path.back();
  for (Node* child : getChildren())
    if (child->getLocalZOrder() >= 0) child->visit(renderer, self.toWorld, self.opacity);
  for (std::size_t i = path.size() - 1; i-- > 0;) {
    const Placed& at = path[i];
    Node* next = path[i + 1].node;
    bool drewOwn = next->getLocalZOrder() >= 0, past = false;
    for (Node* child : at.node->getChildren()) {
      if (child == next) {
        past = true;
        continue;
      }
      if (!past) continue;
      if (!drewOwn && child->getLocalZOrder() >= 0) {
        at.node->draw(renderer, at.toWorld, at.opacity);
        drewOwn = true;
      }
      child->visit(renderer, at.toWorld, at.opacity);
    }
    if (!drewOwn) at.node->draw(renderer, at.toWorld, at.opacity);
  }
}

void Backdrop::drawScene(Scene& scene, Renderer& renderer, const AffineTransform& parentToWorld,
                         uint8_t parentOpacity) {
  // While the page changes it is drawn directly: recording it every frame would cost more.
  if (pageChanged()) {
    invalidate();
    scene.Node::visit(renderer, parentToWorld, parentOpacity);
    return;
  }
  const std::vector<Placed> path = placedPath(scene, parentToWorld, parentOpacity);
  renderer.beginMeasuring();
  drawOver(path, renderer);
  const Rect over = renderer.endMeasuring();
  // The output still shows the last frame, the page under the backdrop unchanged since: only what
  // lies over it can have changed, where it lay then and where it lies now.
  const bool unchangedBefore = lastOver_.has_value();
  const bool partly = unchangedBefore && renderer.keepsLastFrame();
  if (partly) renderer.limitFrameTo(bounds(*lastOver_, over));
  lastOver_ = over;
  // The page is recorded the second frame in a row it is unchanged: the first draws it directly,
  // for less, as the page may well change again at once (a dialog comes with other work).
  const Vec2 topLeft(0, renderer.designSize().height);
  bool fromPicture = picture_.isCurrent(renderer);
  if (!fromPicture && unchangedBefore) {
    const Rect window(0, 0, renderer.designSize().width, renderer.designSize().height);
    fromPicture = picture_.record(renderer, window, topLeft, [&] { drawUnder(path, renderer); });
  }
  if (fromPicture) {
    picture_.draw(renderer, topLeft, 255);
    drawOver(path, renderer);
  } else {
    scene.Node::visit(renderer, parentToWorld, parentOpacity);
  }
  if (partly) renderer.popClip();
}

}  // namespace engine
