#pragma once
// The window's SDL renderer, chosen by what the machine has: a real GPU gets SDL's accelerated
// renderer; where the only OpenGL is a software rasteriser, SDL's software renderer presenting
// straight to the window costs several times less CPU than the rasteriser does.
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

enum class RendererChoice { AUTO, SOFTWARE, ACCELERATED };

// "auto", "software" or "accelerated" (--renderer); nothing for any other word.
std::optional<RendererChoice> parseRendererChoice(std::string_view word);

// Whether an OpenGL renderer string (GL_RENDERER) names a software rasteriser: llvmpipe,
// softpipe or swrast.
bool isSoftwareRasteriser(std::string_view glRenderer);

// The renderer for `window` as chosen; logs which it is and why. Null when none could be made.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererChoice choice);

}  // namespace engine
