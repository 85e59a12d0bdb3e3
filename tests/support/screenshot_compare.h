#pragma once
// Compares the frame drawn now, or an image file, with a reference PNG checked by eye, with a
// stated tolerance. On a mismatch the drawn image and a diff image (differing pixels in red) are written to
// `outputDir`. With QR_UPDATE_REFERENCE=1 in the environment the reference is written instead (look at it before
// committing it).
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/run/test_support.h"

namespace screenshot_compare {

struct Tolerance {
  int channel = 24;                 // a pixel differs when a channel is off by more than this
  double maxDifferingShare = 1e-4;  // share of differing pixels still accepted
};

inline bool savePng(const std::vector<engine::Color4B>& pixels, int width, int height, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<engine::Color4B*>(pixels.data()), width, height,
                                                            32, width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

inline bool loadPng(const std::string& path, std::vector<engine::Color4B>& pixels, int& width, int& height) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  width = rgba->w;
  height = rgba->h;
  pixels.resize(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const engine::Color4B*>(rgba->pixels) + static_cast<size_t>(y) * (rgba->pitch / 4);
    std::copy(row, row + width, pixels.begin() + static_cast<size_t>(y) * width);
  }
  SDL_FreeSurface(rgba);
  return true;
}

// Compares an image with a reference PNG (or, with QR_UPDATE_REFERENCE, writes the reference).
inline void expectPixelsLookLike(const std::vector<engine::Color4B>& pixels, int frameWidth, int frameHeight,
                                 const std::string& referencePng, const std::string& outputDir, const std::string& name,
                                 Tolerance tolerance = {}) {
  ASSERT_GT(frameWidth, 0);
  if (std::getenv("QR_UPDATE_REFERENCE")) {
    ASSERT_TRUE(savePng(pixels, frameWidth, frameHeight, referencePng));
    std::printf("reference written to %s; look at it before committing\n", referencePng.c_str());
    return;
  }
  std::vector<engine::Color4B> expected;
  int width = 0, height = 0;
  ASSERT_TRUE(loadPng(referencePng, expected, width, height)) << "cannot read " << referencePng;
  ASSERT_EQ(width, frameWidth);
  ASSERT_EQ(height, frameHeight);

  std::vector<engine::Color4B> diff(expected.size());
  size_t differing = 0;
  for (size_t i = 0; i < expected.size(); ++i) {
    const engine::Color4B a = pixels[i], b = expected[i];
    const bool off = std::abs(a.r - b.r) > tolerance.channel || std::abs(a.g - b.g) > tolerance.channel ||
                     std::abs(a.b - b.b) > tolerance.channel;
    differing += off ? 1 : 0;
    const auto grey = static_cast<uint8_t>(200 + (b.r + b.g + b.b) / 15);
    diff[i] = off ? engine::Color4B{255, 0, 0, 255} : engine::Color4B{grey, grey, grey, 255};
  }
  const double share = double(differing) / double(expected.size());
  const std::string actualPath = outputDir + "/" + name + ".actual.png";
  const std::string diffPath = outputDir + "/" + name + ".diff.png";
  if (share > tolerance.maxDifferingShare) {
    savePng(pixels, frameWidth, frameHeight, actualPath);
    savePng(diff, width, height, diffPath);
  }
  EXPECT_LE(share, tolerance.maxDifferingShare)
      << differing << " pixels differ from " << referencePng << "; see " << actualPath << " and " << diffPath;
}

// The frame drawn now.
inline void expectFrameLooksLike(const std::string& referencePng, const std::string& outputDir, const std::string& name,
                                 Tolerance tolerance = {}) {
  const engine::testing::Frame frame = engine::testing::captureFrame();
  expectPixelsLookLike(frame.pixels, frame.width, frame.height, referencePng, outputDir, name, tolerance);
}

// An image file, such as a screenshot of a window.
inline void expectImageLooksLike(const std::string& png, const std::string& referencePng, const std::string& outputDir,
                                 const std::string& name, Tolerance tolerance = {}) {
  std::vector<engine::Color4B> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(loadPng(png, pixels, width, height)) << "cannot read " << png;
  expectPixelsLookLike(pixels, width, height, referencePng, outputDir, name, tolerance);
}

}  // namespace screenshot_compare
