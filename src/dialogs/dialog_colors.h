/*
 * Names the colours shared by dialogs and toasts; four are plain RGB, while the backdrop is black
 * at alpha 187 of 255.
 */
#pragma once
#include "engine/base/types.h"

// The dialogs' visual language.
namespace dialog_colors {
inline constexpr engine::Color3B kPurple{95, 42, 128};
inline constexpr engine::Color3B kLilac{236, 229, 240};
inline constexpr engine::Color3B kGrey{102, 102, 102};
inline constexpr engine::Color3B kWhite{255, 255, 255};
inline constexpr engine::Color4B kBackdrop{0, 0, 0, 187};
}  // namespace dialog_colors
