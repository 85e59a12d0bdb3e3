#pragma once
// Atlas frames, sprites, batch nodes and nine-slice sprites.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/scene/picture.h"
#include "engine/scene/texture.h"

namespace engine {

// A rectangle of a texture with the content box it belongs to (see CONVENTIONS.md).
class SpriteFrame : public Ref {
 public:
  // `pixelScale` texture pixels make one design point (2 for a frame of a "@2x" atlas).
  static SpriteFrame* create(Texture* texture, const Rect& pixels, Vec2 offset, Size contentSize, float pixelScale = 1);
  // The whole texture, at its own pixel scale.
  static SpriteFrame* createWhole(Texture* texture);
  Texture* getTexture() const { return texture_.get(); }
  const Rect& getPixelRect() const { return pixels_; }  // in the texture, origin top-left
  float getPixelScale() const { return pixelScale_; }
  // Design points from here on.
  Vec2 getOffset() const { return offset_; }  // pixels' top-left in the content box, y down
  const Size& getContentSize() const { return contentSize_; }
  // Nine-slice cap insets (left, top, right, bottom); negative when the frame list gives none.
  float insetLeft = -1, insetTop = -1, insetRight = -1, insetBottom = -1;
  std::string name;
  // Shows what `other` shows from now on (the same frame of another atlas), keeping its name.
  void takePixelsOf(const SpriteFrame& other);
  // Counts takePixelsOf: a drawing composed from the frame before is stale.
  unsigned version() const { return version_; }

 private:
  unsigned version_ = 0;
  RefPtr<Texture> texture_;
  Rect pixels_;
  float pixelScale_ = 1;
  Vec2 offset_;
  Size contentSize_;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache* getInstance();
  // Reads a frame list (property list) and its texture; false (with a log line) on bad input.
  // At a resource scale of 2 its "@2x" list is read instead where there is one.
  bool addSpriteFramesWithFile(const std::string& plistName);
  // Reads the frame list of another atlas of the same frames (a theme's) in place of the one
  // loaded: a frame already in the cache takes its pixels from the new atlas, so every sprite
  // showing it shows the new pixels from the next frame; frames new to the cache are added. The
  // texture the frames leave is dropped from the texture cache.
  bool replaceSpriteFramesWithFile(const std::string& plistName);
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null when absent
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  void removeAll();

 private:
  bool readFrameList(const std::string& plistName, bool inPlace);
  std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

class Sprite : public Node {
 public:
  static Sprite* create();                              // empty sprite
  static Sprite* create(const std::string& imageName);  // whole texture; empty when unreadable
  // A frame that is not in the cache gives an empty sprite, which draws nothing (logged once).
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  Sprite();
  const char* kind() const override { return "sprite"; }

  void setSpriteFrame(SpriteFrame* frame);  // also sets the content size; null shows nothing
  bool setSpriteFrame(const std::string& frameName);
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  const std::string& getSpriteFrameName() const;
  Texture* getTexture() const;

  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 protected:
  RefPtr<SpriteFrame> frame_;
};

// Draws its sprite children (all on one texture) in one batch.
class SpriteBatchNode : public Node {
 public:
  static SpriteBatchNode* create(const std::string& textureName, int capacity = 29);
  const char* kind() const override { return "batch"; }
  Texture* getTexture() const { return texture_.get(); }
  void visit(Renderer& r, const AffineTransform& parentToWorld, uint8_t parentOpacity) override;

 private:
  RefPtr<Texture> texture_;
};

// A frame stretched to a preferred size keeping its corners (cap insets). The frame's stored
// pixels fill the whole box: nine-slice frames are not trimmed.
class Scale9Sprite : public Node {
 public:
  // A frame that is not in the cache gives an empty box, which draws nothing (logged once).
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets);
  Scale9Sprite() { picture_.setCopying(true); }  // its nine pieces lie side by side
  const char* kind() const override { return "scale9"; }
  void setPreferredSize(const Size& s) { setContentSize(s); }
  const Size& getPreferredSize() const { return getContentSize(); }
  void setCapInsets(const Rect& insets);  // origin = (left, top), size = (right, bottom) widths
  const std::string& getSpriteFrameName() const;
  SpriteFrame* getSpriteFrame() const { return frame_.get(); }
  // Shows another frame, keeping the preferred size; its own insets (or thirds) apply.
  void setSpriteFrame(SpriteFrame* frame);
  // SDL's software renderer stretches a blended piece pixel by pixel, several times slower than
  // it copies one: there a stretched box standing unscaled is composed once at its drawn size,
  // in a picture, and shown as a copy until its look changes.
  void draw(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) override;

 private:
  // What the composed picture shows.
  struct Look {
    const SpriteFrame* frame = nullptr;
    unsigned frameVersion = 0;
    float left = 0, top = 0, right = 0, bottom = 0;
    Size size;
    Color3B color;
    bool operator==(const Look&) const = default;
  };
  void drawPieces(Renderer& r, const AffineTransform& nodeToWorld, uint8_t opacity) const;
  bool isStretched() const;

  RefPtr<SpriteFrame> frame_;
  float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  Picture picture_;
  Look pictured_;  // the look picture_ was last asked to show
};

}  // namespace engine
