#pragma once
// Helpers for the tests of every module: a headless engine, frames on the virtual clock, temporary
// folders and read-back of the drawn frame.
#include <string>
#include <vector>

#include "engine/base/types.h"

namespace engine::testing {

// The design size of the tests' headless view: the app's, so that every test draws the same area.
inline const Size kTestDesignSize{614, 1024};

// Once per process (later calls do nothing): a headless view of kTestDesignSize with no window,
// the resource root with the search paths "" and "res", a fresh temporary writable directory and
// the virtual audio backend.
// `outputSize` in pixels: the design size when zero, twice it for a dense screen.
void initHeadless(const std::string& resourceRoot = QR_DEFAULT_RESOURCE_ROOT, Size outputSize = Size());

// For a test that launches the app again in the same process: the engine as a new process finds
// it (no scene, empty caches, no end requested, no music), the search paths of initHeadless and a
// fresh writable folder with a settings store of its own.
void freshStart();

// Runs n frames of 1/60 s each.
void stepFrames(int n);

// A new empty folder under the system's temporary directory (path ends with "/"), removed when
// the process exits.
std::string makeTempDir();

// The design area of the last drawn frame.
struct Frame {
  std::vector<Color4B> pixels;  // top row first
  int width = 0, height = 0;
  float scale = 1;  // pixels per design point
  // The pixel under the design point (x, y), origin bottom-left; transparent black outside.
  Color4B at(float x, float y) const;
};
// Draws the running scene and reads it back.
Frame captureFrame();

}  // namespace engine::testing
