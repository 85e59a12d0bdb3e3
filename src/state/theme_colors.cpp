#include "state/theme_colors.h"

namespace {

// clang-format off
constexpr ThemeColors kDay = {
    "res/ui.plist",
    {254, 252, 247}, {247, 242, 234},  // the cream page
    {253, 255, 211},                   // a pale yellow panel
    {0, 0, 0}, {0, 0, 0}, {102, 102, 102},
    {{
        {0, 0, 0},
        {0, 166, 81},    // 1 madd of 2, 4 or 6
        {0, 174, 239},   // 2 madd of 4 or 5
        {255, 95, 190},  // 3 madd of 6
        {255, 95, 150},  // 4 idgham with ghunnah
        {237, 28, 36},   // 5 idgham without ghunnah
        {0, 186, 81},    // 6 ikhfa
        {0, 174, 255},   // 7 iqlab
        {46, 49, 146},   // 8 qalqalah
    }},
    {255, 226, 160},  // amber, unlike the selected panel; the translation's grey on it 4.5:1
    {150, 110, 190},
    {95, 42, 128}, {255, 255, 255},  // the dialogs' purple, white on it
    {62, 44, 78}, {120, 96, 140},    // ink, soft ink
    {0, 0, 0}, {102, 102, 102},      // text, secondary
    {112, 101, 122},                 // hint: 5.5:1 on white
    {251, 248, 242},                 // cream
    {"kotak.png", {236, 229, 240}, {95, 42, 128}},   // the lilac row in use
    {"kotak.png", {255, 255, 255}, {128, 107, 86}},  // 5.05:1
    {"button3.png", {95, 42, 128}, {255, 255, 255}},
    {"button3.png", {236, 229, 240}, {95, 42, 128}},
    {0, 0, 0, 187},
};

// Contrast on the selected panel (44, 40, 54), the lightest night background, and on the page's
// lighter top (30, 28, 38); measured by tests/state/theme_colors_test.cpp.
constexpr ThemeColors kNight = {
    "res/ui_night.plist",
    {30, 28, 38}, {22, 20, 29},  // the page, as tools/art draws its night background
    {44, 40, 54},                // the night panel
    {236, 232, 242},             // 11.9:1, 13.9:1
    {226, 222, 232},             // 10.8:1, 12.7:1
    {184, 178, 194},             //  7.0:1,  8.2:1
    {{
        {236, 232, 242},
        {29, 176, 90},    // 1  5.1:1, 5.9:1  day green (4.49:1 on the panel), lightness 0.63 → 0.66
        {0, 174, 239},    // 2  5.7:1, 6.6:1  the day colour
        {255, 95, 190},   // 3  5.2:1, 6.1:1  the day colour
        {255, 95, 150},   // 4  5.0:1, 5.9:1  the day colour
        {254, 106, 95},   // 5  5.1:1, 6.0:1  day red (3.3:1), lightness 0.60 → 0.71, chroma 0.235 → 0.183
        {0, 186, 81},     // 6  5.6:1, 6.5:1  the day colour
        {0, 174, 255},    // 7  5.8:1, 6.8:1  the day colour
        {128, 146, 251},  // 8  5.1:1, 5.9:1  day dark blue (1.35:1), lightness 0.38 → 0.69
    }},
    {84, 64, 26},  // a dark amber; the translation's grey on it 4.5:1
    {150, 110, 190},
    // The interface, on the night panel (44, 40, 54), the night lilac (60, 52, 76) and the page:
    {206, 186, 232},                 // 8.1:1, 6.6:1, 9.5:1 (the art's light ink)
    {255, 255, 255},                 // 8.7:1 on the night purple (96, 58, 130)
    {236, 232, 242}, {184, 178, 194},  // 11.9:1, 7.0:1
    {236, 232, 242}, {184, 178, 194},
    {160, 152, 172},                 // 5.2:1
    {22, 20, 29},                    // the page's foot
    {"kotak.png", {60, 52, 76}, {206, 186, 232}},   // 6.6:1
    {"kotak.png", {44, 40, 54}, {214, 198, 180}},   // 8.6:1
    {"kotak.png", {96, 58, 130}, {255, 255, 255}},  // 8.7:1
    {"kotak.png", {60, 52, 76}, {206, 186, 232}},   // 6.6:1
    {0, 0, 0, 187},
};
// clang-format on

}  // namespace

const ThemeColors& themeColors(Theme theme) { return theme == Theme::Night ? kNight : kDay; }
