#include "engine/run/window_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>

#include "engine/base/log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER, for glGetString

// The OpenGL implementation behind an SDL renderer that draws with OpenGL; "" for any other.
std::string openGlRendererOf(SDL_Renderer* sdl) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl, &info) != 0 || std::string_view(info.name).find("opengl") != 0) return "";
  // The renderer's context is current once it has been made.
  using GetString = const unsigned char*(SDLCALL*)(unsigned);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
  return text ? reinterpret_cast<const char*>(text) : "";
}

// Whether the machine shows a graphics device OpenGL could run on. Without one (a virtual machine,
// a container, Xvfb) OpenGL can only be a software rasteriser, and loading it to ask would cost
// more than the rest of the start-up.
bool hasGpuDevice() {
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("render")) return true;
  }
  // Not Linux's device tree at all: only OpenGL itself can tell.
  return !std::filesystem::exists("/dev", error);
}

// SDL's software renderer on the window's own surface. Without the hint, SDL would hand each
// frame of that surface to an accelerated renderer as a texture, the rasteriser's cost again.
SDL_Renderer* createSoftware(SDL_Window* window) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::optional<RendererChoice> parseRendererChoice(std::string_view word) {
  if (word == "auto") return RendererChoice::AUTO;
  if (word == "software") return RendererChoice::SOFTWARE;
  if (word == "accelerated") return RendererChoice::ACCELERATED;
  return std::nullopt;
}

bool isSoftwareRasteriser(std::string_view glRenderer) {
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  constexpr std::array<std::string_view, 3> kRasterisers = {"llvmpipe", "softpipe", "swrast"};
  return std::any_of(kRasterisers.begin(), kRasterisers.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice) {
  if (choice == RendererChoice::SOFTWARE) {
    logInfo("renderer: software, presenting straight to the window (--renderer software)");
    return createSoftware(window);
  }
  if (choice == RendererChoice::AUTO && !hasGpuDevice()) {
    logInfo(
        "renderer: software, presenting straight to the window (no graphics device in /dev/dri: OpenGL could "
        "only be a software rasteriser)");
    return createSoftware(window);
  }
  SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!sdl) {
    logInfo("renderer: software, presenting straight to the window (no accelerated renderer: %s)", SDL_GetError());
    return createSoftware(window);
  }
  const std::string gl = openGlRendererOf(sdl);
  if (choice == RendererChoice::AUTO && isSoftwareRasteriser(gl)) {
    SDL_DestroyRenderer(sdl);
    logInfo("renderer: software, presenting straight to the window (OpenGL is \"%s\", a software rasteriser)",
            gl.c_str());
    return createSoftware(window);
  }
  SDL_RendererInfo info;
  const char* name = SDL_GetRendererInfo(sdl, &info) == 0 ? info.name : "?";
  const char* why = choice == RendererChoice::ACCELERATED ? "--renderer accelerated"
                    : gl.empty()                          ? "it does not draw with OpenGL"
                                                          : "OpenGL is not a software rasteriser";
  logInfo("renderer: accelerated, SDL's %s%s%s (%s)", name, gl.empty() ? "" : " on ", gl.c_str(), why);
  return sdl;
}

}  // namespace engine
