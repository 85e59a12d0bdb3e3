#pragma once
// Drawing backend over SDL_Renderer. Nodes draw through it in design coordinates (y up); it maps
// the design resolution onto the output, letterboxed, and clips with a stack of rectangles.
// Anything wholly outside the current clip is dropped before it reaches SDL. On SDL's software
// renderer, unrotated quads go out as rectangle copies and fills (its fast blitters) instead of
// triangles, on the same pixels the triangles would cover, and a tinted texture is drawn from a
// copy of its drawn rectangle tinted once per colour (its plain blitter, not the per-pixel
// tinting one); into a window's or the headless surface, such copies one to one and opaque fills
// go straight into its pixels (canvas.h). The frame's background fill is left out when the first
// thing drawn covers the design area opaquely.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/types.h"
#include "engine/scene/canvas.h"
#include "engine/scene/tinted_pieces.h"

namespace engine {

class Texture;

struct Vertex {
  Vec2 position;  // world (design) coordinates
  Vec2 uv;        // texture coordinates 0..1
  Color4B color;
};

class Renderer {
 public:
  // `output`: the surface a software renderer made for it draws into (headless); a window's is
  // found from the window.
  explicit Renderer(SDL_Renderer* sdl, Size designSize, SDL_Surface* output = nullptr);
  SDL_Renderer* sdl() const { return sdl_; }
  Size designSize() const { return design_; }
  void setDesignSize(Size s);
  // Changes whenever the view's SDL renderer is destroyed (SDL frees its textures with it):
  // textures made before must neither be drawn nor freed through SDL any more.
  static unsigned generation();
  static void startNewGeneration();  // the director calls it when it destroys the SDL renderer

  // Recomputes the letterbox after the output size changed.
  void updateViewport();
  // Maps a point of the output (pixels, origin top-left) to design coordinates (origin bottom-left).
  Vec2 outputToDesign(Vec2 pixel) const;
  // Output pixels per design point (2 on a dense screen or a window twice the design size).
  float outputScale() const { return map_.scale; }

  // `keepsLastFrame`: the output still holds the last frame, presented, and only actions and
  // timers changed the scene since; a drawing that knows what they changed may then draw just
  // that part (limitFrameTo).
  void beginFrame(Color4B clear, bool keepsLastFrame = false);
  Color4B frameBackground() const { return background_; }  // the colour beginFrame was given
  bool keepsLastFrame() const { return keepsLastFrame_; }
  // This frame draws only inside `world` (design coordinates), which becomes the clip until the
  // matching popClip: the rest of the output keeps the last frame. Only while keepsLastFrame().
  void limitFrameTo(const Rect& world);
  // The output pixels this frame changed, when limitFrameTo kept it to part of the output; else
  // false (all of it). Valid after endFrame.
  bool frameDamage(SDL_Rect& damage) const;
  void endFrame();

  // Triangles; texture may be null for flat colour. Queued and flushed in batches per texture.
  void drawTriangles(Texture* texture, const Vertex* vertices, std::size_t count);
  void drawQuad(Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color);  // corners: bl, br, tr, tl
  void fillRect(const AffineTransform& toWorld, const Rect& local, Color4B color);

  // How a picture's drawing lands in it (see beginPicture).
  enum class PictureKind {
    BLENDED,  // blended onto a transparent start, which leaves colours multiplied by their alpha
    OPAQUE,   // over the frame's background colour, filled where nothing opaque covers it first
    COPYING,  // pieces side by side (a nine-slice), each copied as it is and noted (takeCopiedPieces)
  };
  // Drawing into a texture (see Picture): until endPicture, everything drawn lands in `target`
  // (made with SDL_TEXTUREACCESS_TARGET, `widthPixels` x `heightPixels`), which shows `area` of
  // the world at outputScale(). The picture has a clip stack of its own; pictures do not nest.
  // `phase` (a fraction of a pixel each way) shifts the drawing as it would land in the output.
  void beginPicture(SDL_Texture* target, const Rect& area, int widthPixels, int heightPixels, Vec2 phase,
                    PictureKind kind = PictureKind::BLENDED);
  void endPicture();
  // The picture's pixels so far, as ARGB8888 rows of `pitch` bytes; between beginPicture and endPicture.
  bool readPicture(void* pixels, int pitch);
  bool inPicture() const { return picture_.active; }
  // A rectangle of a picture (pixels, origin top-left) to copy; an opaque one without blending.
  struct PicturePiece {
    int x, y, w, h;
    bool opaque;
    bool operator==(const PicturePiece&) const = default;
  };
  // What a copying picture's drawing covered, cut where its source's opacity changes (by rows or
  // columns it kept one to one); false when something was drawn that could not be copied.
  // Between beginPicture and endPicture.
  bool takeCopiedPieces(std::vector<PicturePiece>& pieces);
  // Draws pieces of a picture pixel for pixel, the picture's top-left corner at the output pixel
  // (x, y). `premultiplied`: its colours are still multiplied by their alpha (the texture has a
  // blend mode for that), else plain.
  void drawPicture(SDL_Texture* texture, int x, int y, const std::vector<PicturePiece>& pieces, uint8_t opacity,
                   bool premultiplied);
  // Where a world point lands in the output (pixels, origin top-left).
  Vec2 toOutput(Vec2 world) const;

  // Clipping to the intersection with the current clip, in world coordinates.
  void pushClip(const Rect& world);
  void popClip();
  // True when nothing drawn inside `world` (a rectangle in world coordinates) would show.
  bool isClippedAway(const Rect& world) const;

  // Measuring: from beginMeasuring to endMeasuring, draws land nowhere; endMeasuring gives the
  // world rectangle (a pixel wider each way) holding every output pixel they would have touched
  // inside the clip, empty when none.
  void beginMeasuring();
  Rect endMeasuring();
  bool isMeasuring() const { return measuring_; }

  // Number of flushes to the backend in the last frame (draw calls), for benchmarks.
  int drawCallsLastFrame() const { return lastDrawCalls_; }
  // Quads and triangle lists of the last frame dropped for lying outside the clip, for benchmarks.
  int culledLastFrame() const { return lastCulled_; }

  // SDL's software renderer (headless, or a window without a GPU).
  bool isSoftware() const { return software_; }
  // Pixel format (SDL_PixelFormatEnum) textures should be made in for this renderer.
  uint32_t textureFormat() const;

  // Reads the design area of the output back and writes a PNG. False on failure.
  bool saveScreenshot(const std::string& pngPath);
  // The design area of the output as RGBA pixels, top row first (what saveScreenshot writes).
  bool readPixels(std::vector<Color4B>& pixels, int& width, int& height);

 private:
  struct PixelRect {
    int x, y, w, h;
  };
  void flush();
  void applyClip();
  // The rectangle `src` of the texture tinted once (software renderer); null when the renderer
  // cannot draw into textures.
  TintedPieces::Copy* tintedCopy(Texture& texture, const SDL_Rect& src, Color3B tint);
  // The copy's pixels (`w` x `h`), read back from it the first time they are asked for, so that
  // only copies drawn straight into the output keep them; null when they cannot be read.
  const InkedPixels* piecePixels(TintedPieces::Copy& copy, int w, int h);
  // The output's own pixels to draw into, clipped, when the software renderer draws into a
  // surface whose layout the canvas knows and no picture is being recorded; SDL's queue is
  // drawn first. Empty otherwise.
  Canvas directCanvas();
  // Measuring: adds the output rectangle (pixels, y down) to what was measured, within the clip.
  void measure(float x0, float y0, float x1, float y1);
  // The frame's background fill, unless `covering` (output pixels) hides all of it opaquely.
  void fillBackground(bool opaque = false, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0);
  PixelRect toPixels(const Rect& world) const;
  // False when the output-pixel bounding box misses the current clip by more than a pixel.
  bool touchesClip(float minX, float minY, float maxX, float maxY) const;
  // The software renderer's path for an axis-aligned, unflipped quad; false for any other quad.
  bool copyQuad(Texture* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color);
  // Notes a copy into a copying picture: `dst` (output pixels) from `src` of `texture` (null
  // for a fill) at `alpha`.
  void noteCopied(Texture* texture, const SDL_Rect& src, const PixelRect& dst, uint8_t alpha);
  // Where world coordinates land in the output: x * scale + offsetX, (top - y) * scale + offsetY.
  struct Mapping {
    float scale = 1, offsetX = 0, offsetY = 0, top = 0;
    int outputW = 0, outputH = 0;
  };
  // What beginPicture sets aside for endPicture.
  struct PictureState {
    bool active = false;
    SDL_Texture* previousTarget = nullptr;
    Mapping mapping;
    std::vector<Rect> clips;
    bool backgroundPending = false;
    bool copying = false;
    bool copiedAll = true;  // every draw so far was a copy
    std::vector<PicturePiece> copied;
  };
  SDL_Renderer* sdl_;
  SDL_Surface* output_;  // the headless surface, else null
  Canvas frameCanvas_;   // what this frame draws into, where the canvas can
  Size design_;
  Mapping map_;
  PictureState picture_;
  Texture* batchTexture_ = nullptr;
  std::vector<Vertex> batch_;
  std::vector<Rect> clips_;
  PixelRect clipPixels_{0, 0, 0, 0};  // the current clip in output pixels
  bool software_ = false;
  bool backgroundPending_ = false;
  bool keepsLastFrame_ = false;
  bool limited_ = false;
  PixelRect damage_{0, 0, 0, 0};
  bool measuring_ = false;
  float measured_[4] = {0, 0, 0, 0};  // x0, y0, x1, y1 in output pixels; empty when x1 <= x0
  Color4B background_{0, 0, 0, 255};
  int drawCalls_ = 0, lastDrawCalls_ = 0, culled_ = 0, lastCulled_ = 0;
};

}  // namespace engine
