#include "engine/scene/sprite.h"

#include <algorithm>
#include <cassert>
#include <set>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/files.h"
#include "engine/scene/renderer.h"
#include "engine/scene/scene_context.h"

namespace engine {

namespace {
const std::string kNoName;

std::string folderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A whole number from a frame entry; `fallback` when the key is absent or not a number.
int intOr(const ValueMap& map, const char* key, int fallback) {
  auto it = map.find(key);
  return it != map.end() && (it->second.isNumber() || it->second.isString()) ? it->second.asInt() : fallback;
}

// Corners (bl, br, tr, tl) and texture coordinates of a frame's stored pixels placed in a content
// box of the given height: the pixels' top-left corner sits at the frame offset (y down).
void frameQuad(const SpriteFrame& frame, const AffineTransform& toWorld, Vec2 corners[4], Vec2 uv[4]) {
  const Rect& px = frame.getPixelRect();
  float left = frame.getOffset().x, top = frame.getContentSize().height - frame.getOffset().y;
  float right = left + px.size.width / frame.getPixelScale(), bottom = top - px.size.height / frame.getPixelScale();
  corners[0] = toWorld.apply({left, bottom});
  corners[1] = toWorld.apply({right, bottom});
  corners[2] = toWorld.apply({right, top});
  corners[3] = toWorld.apply({left, top});
  float tw = static_cast<float>(frame.getTexture()->width()), th = static_cast<float>(frame.getTexture()->height());
  float u0 = px.minX() / tw, u1 = px.maxX() / tw, v0 = px.minY() / th, v1 = px.maxY() / th;
  uv[0] = {u0, v1};
  uv[1] = {u1, v1};
  uv[2] = {u1, v0};
  uv[3] = {u0, v0};
}

Color4B tint(const Color3B& c, uint8_t opacity) { return Color4B{c.r, c.g, c.b, opacity}; }
}  // namespace

// --- SpriteFrame and SpriteFrameCache ------------------------------------------------------

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& pixels, Vec2 offset, Size contentSize,
                                 float pixelScale) {
  assert(texture && pixelScale > 0);
  auto* frame = new SpriteFrame();
  frame->texture_ = texture;
  frame->pixels_ = pixels;
  frame->pixelScale_ = pixelScale;
  frame->offset_ = offset;
  frame->contentSize_ = contentSize;
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::createWhole(Texture* texture) {
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  const float scale = static_cast<float>(texture->pixelScale());
  return create(texture, Rect(0, 0, w, h), Vec2(), Size(w / scale, h / scale), scale);
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
  static auto* cache = new SpriteFrameCache();  // lives as long as the process
  return cache;
}

void SpriteFrame::takePixelsOf(const SpriteFrame& other) {
  texture_ = other.texture_;
  pixels_ = other.pixels_;
  pixelScale_ = other.pixelScale_;
  offset_ = other.offset_;
  contentSize_ = other.contentSize_;
  insetLeft = other.insetLeft;
  insetTop = other.insetTop;
  insetRight = other.insetRight;
  insetBottom = other.insetBottom;
  ++version_;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) { return readFrameList(plistName, false); }

bool SpriteFrameCache::replaceSpriteFramesWithFile(const std::string& plistName) {
  return readFrameList(plistName, true);
}

bool SpriteFrameCache::readFrameList(const std::string& plistName, bool inPlace) {
  FileUtils* files = FileUtils::getInstance();
  int scale = 1;
  const std::string listName = files->scaledFilename(plistName, scale);
  std::string path = files->fullPathForFilename(listName);
  if (path.empty()) {
    logNotFound("frame list", listName);
    return false;
  }
  ValueMap root = files->getValueMapFromFile(path);
  auto textureEntry = root.find("texture");
  if (textureEntry == root.end() || !textureEntry->second.isString() || textureEntry->second.asString().empty()) {
    logWarn("frame list %s names no texture", listName.c_str());
    return false;
  }
  // The list names its texture by the 1x name; a scaled list takes the scaled image.
  Texture* texture =
      TextureCache::getInstance()->addImage(folderOf(plistName) + textureEntry->second.asString(), scale > 1);
  if (!texture) return false;
  if (texture->pixelScale() != scale) {
    logWarn("frame list %s and its texture %s are not of the same scale; skipped", listName.c_str(),
            textureEntry->second.asString().c_str());
    return false;
  }
  auto framesEntry = root.find("frames");
  if (framesEntry == root.end() || !framesEntry->second.isMap()) {
    logWarn("frame list %s has no frames", listName.c_str());
    return false;
  }
  std::set<Texture*> left;  // textures that frames replaced in place showed before
  // A scaled list counts in its own pixels: offsets, content sizes and insets become points.
  const float points = 1.0f / static_cast<float>(scale);
  for (const auto& [name, value] : framesEntry->second.asValueMap()) {
    const ValueMap& f = value.asValueMap();
    int x = intOr(f, "x", -1), y = intOr(f, "y", -1), w = intOr(f, "width", -1), h = intOr(f, "height", -1);
    int cw = intOr(f, "contentWidth", w), ch = intOr(f, "contentHeight", h);
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > texture->width() || y + h > texture->height() || cw < 0 || ch < 0) {
      logWarn("frame %s of %s lies outside its texture or lacks its size; skipped", name.c_str(), listName.c_str());
      continue;
    }
    Vec2 offset(intOr(f, "offsetX", 0) * points, intOr(f, "offsetY", 0) * points);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(x, y, w, h), offset, Size(cw * points, ch * points),
                                             static_cast<float>(scale));
    auto inset = [&](const char* key) {
      const int pixels = intOr(f, key, -1);
      return pixels < 0 ? -1.f : pixels * points;
    };
    frame->insetLeft = inset("insetLeft");
    frame->insetTop = inset("insetTop");
    frame->insetRight = inset("insetRight");
    frame->insetBottom = inset("insetBottom");
    SpriteFrame* loaded = inPlace ? getSpriteFrameByName(name) : nullptr;
    if (!loaded) {
      addSpriteFrame(frame, name);
      continue;
    }
    if (loaded->getTexture() != texture) left.insert(loaded->getTexture());
    loaded->takePixelsOf(*frame);
  }
  // Sprites hold frames, not textures: a texture no frame shows any more can go.
  for (Texture* old : left) {
    const bool shown = std::any_of(frames_.begin(), frames_.end(),
                                   [old](const auto& entry) { return entry.second->getTexture() == old; });
    if (!shown) TextureCache::getInstance()->removeTexture(old);
  }
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  assert(frame);
  frame->name = name;
  frames_[name] = frame;
}

void SpriteFrameCache::removeAll() { frames_.clear(); }

// --- Sprite --------------------------------------------------------------------------------

Sprite::Sprite() { anchor_ = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() {
  auto* sprite = new Sprite();
  sprite->autorelease();
  return sprite;
}

Sprite* Sprite::create(const std::string& imageName) {
  Sprite* sprite = create();
  if (Texture* texture = TextureCache::getInstance()->addImage(imageName)) {
    sprite->setSpriteFrame(SpriteFrame::createWhole(texture));
  }
  return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    logNotFound("sprite frame", frameName);
    return create();
  }
  return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  Sprite* sprite = create();
  sprite->setSpriteFrame(frame);
  return sprite;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame_ != frame) SceneContext::noteShownChange();
  frame_ = frame;
  setContentSize(frame ? frame->getContentSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) {
    logNotFound("sprite frame", frameName);
    return false;
  }
  setSpriteFrame(frame);
  return true;
}

const std::string& Sprite::getSpriteFrameName() const { return frame_ ? frame_->name : kNoName; }

Texture* Sprite::getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

void Sprite::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!frame_) return;
  Vec2 corners[4], uv[4];
  frameQuad(*frame_, nodeToWorld, corners, uv);
  r.drawQuad(frame_->getTexture(), corners, uv, tint(color_, opacity));
}

// --- SpriteBatchNode -----------------------------------------------------------------------

SpriteBatchNode* SpriteBatchNode::create(const std::string& textureName, int capacity) {
  auto* batch = new SpriteBatchNode();
  batch->texture_ = TextureCache::getInstance()->addImage(textureName);
  batch->autorelease();
  return batch;
}

void SpriteBatchNode::visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
  // The renderer merges consecutive quads of one texture into one draw call, so drawing the
  // children in order is the batch, as long as they all use this texture.
  assert(std::all_of(children_.begin(), children_.end(),
                     [&](const RefPtr<Node>& child) {
                       auto* sprite = dynamic_cast<Sprite*>(child.get());
                       return sprite && (!texture_ || !sprite->getTexture() || sprite->getTexture() == texture_.get());
                     }) &&
         "a batch node's children must be sprites of its texture");
  Node::visit(r, parentToWorld, parentOpacity);
}

// --- Scale9Sprite --------------------------------------------------------------------------

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
  if (!frame) logNotFound("sprite frame", frameName);
  auto* sprite = new Scale9Sprite();
  sprite->anchor_ = Vec2(0.5f, 0.5f);
  if (frame) {
    sprite->setSpriteFrame(frame);
    sprite->setContentSize(frame->getContentSize());
  }
  sprite->autorelease();
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
  Scale9Sprite* sprite = createWithSpriteFrameName(frameName);
  sprite->setCapInsets(capInsets);
  return sprite;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame_ != frame) SceneContext::noteShownChange();
  frame_ = frame;
  if (!frame) return;
  // Insets from the frame list, else a third of each side.
  float w = frame->getPixelRect().size.width / frame->getPixelScale();
  float h = frame->getPixelRect().size.height / frame->getPixelScale();
  left_ = frame->insetLeft >= 0 ? frame->insetLeft : w / 3;
  right_ = frame->insetRight >= 0 ? frame->insetRight : w / 3;
  top_ = frame->insetTop >= 0 ? frame->insetTop : h / 3;
  bottom_ = frame->insetBottom >= 0 ? frame->insetBottom : h / 3;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
  SceneContext::noteShownChange();
  left_ = std::max(0.f, insets.origin.x);
  top_ = std::max(0.f, insets.origin.y);
  right_ = std::max(0.f, insets.size.width);
  bottom_ = std::max(0.f, insets.size.height);
}

const std::string& Scale9Sprite::getSpriteFrameName() const { return frame_ ? frame_->name : kNoName; }

bool Scale9Sprite::isStretched() const {
  const Rect& px = frame_->getPixelRect();
  const float scale = frame_->getPixelScale();
  return contentSize_.width > px.size.width / scale || contentSize_.height > px.size.height / scale;
}

void Scale9Sprite::draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) {
  if (!frame_) return;
  const bool unscaled = nodeToWorld.a == 1 && nodeToWorld.d == 1 && nodeToWorld.b == 0 && nodeToWorld.c == 0;
  if (!r.isSoftware() || r.inPicture() || !unscaled || !isStretched()) {
    picture_.release();
    return drawPieces(r, nodeToWorld, opacity);
  }
  const Look look{frame_.get(), frame_->version(), left_, top_, right_, bottom_, contentSize_, color_};
  if (!(look == pictured_)) {
    picture_.invalidate();
    pictured_ = look;
  }
  picture_.show(r, Rect(0, 0, contentSize_.width, contentSize_.height), nodeToWorld, opacity,
                [&](const AffineTransform& toWorld, uint8_t shown) { drawPieces(r, toWorld, shown); });
}

void Scale9Sprite::drawPieces(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) const {
  // The stored pixels are cut into 3x3 pieces at the insets; corners keep their size, edges
  // stretch along one axis, the middle along both. Caps shrink when the box is smaller than them.
  const Rect& px = frame_->getPixelRect();
  const float scale = frame_->getPixelScale();  // texture pixels per point
  float srcW = px.size.width / scale, srcH = px.size.height / scale;
  float l = std::min(left_, srcW), rgt = std::min(right_, srcW - l);
  float t = std::min(top_, srcH), btm = std::min(bottom_, srcH - t);
  float boxW = contentSize_.width, boxH = contentSize_.height;
  float fitX = l + rgt > boxW && l + rgt > 0 ? boxW / (l + rgt) : 1;
  float fitY = t + btm > boxH && t + btm > 0 ? boxH / (t + btm) : 1;
  // Source columns and rows (texture pixels, y down) and the matching box positions (y up).
  const float sx[4] = {px.minX(), px.minX() + l * scale, px.maxX() - rgt * scale, px.maxX()};
  const float sy[4] = {px.minY(), px.minY() + t * scale, px.maxY() - btm * scale, px.maxY()};
  const float dx[4] = {0, l * fitX, boxW - rgt * fitX, boxW};
  const float dy[4] = {boxH, boxH - t * fitY, btm * fitY, 0};
  Texture* texture = frame_->getTexture();
  float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  const Color4B color = tint(color_, opacity);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (dx[col + 1] <= dx[col] || dy[row] <= dy[row + 1]) continue;
      Vec2 corners[4] = {nodeToWorld.apply({dx[col], dy[row + 1]}), nodeToWorld.apply({dx[col + 1], dy[row + 1]}),
                         nodeToWorld.apply({dx[col + 1], dy[row]}), nodeToWorld.apply({dx[col], dy[row]})};
      float u0 = sx[col] / tw, u1 = sx[col + 1] / tw, v0 = sy[row] / th, v1 = sy[row + 1] / th;
      Vec2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
      r.drawQuad(texture, corners, uv, color);
    }
  }
}

}  // namespace engine
