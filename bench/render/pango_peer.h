#pragma once
// The benchmark's peer of the glyph layout: what a program that shapes its text at run time does
// for an ayah, with Pango and Cairo directly and nothing of the engine's: one layout of the ayah's
// text (in a given font file, size and width, right aligned) shaped and drawn into one image
// surface kept for the whole run, as large as the engine's output.
#include <string>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoLayout PangoLayout;

class PangoPeer {
 public:
  PangoPeer(const std::string& fontFile, float pixelSize, float width, int surfaceWidth, int surfaceHeight);
  ~PangoPeer();
  PangoPeer(const PangoPeer&) = delete;
  PangoPeer& operator=(const PangoPeer&) = delete;
  bool ready() const { return font_ != nullptr; }

  // The surface cleared to white, as a frame starts; the cost both sides pay before the ayah.
  void clear();
  // Shapes and lays out `text` in a layout of its own; its height in pixels.
  int layOut(const std::string& text);
  // clear(), then the text laid out afresh and drawn at the surface's top.
  void layOutAndDraw(const std::string& text);

 private:
  // A new layout of `text` on the surface's context, to unref.
  PangoLayout* newLayout(const std::string& text);

  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  PangoFontDescription* font_ = nullptr;
  int width_ = 0;  // Pango units
};
