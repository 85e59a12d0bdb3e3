#!/usr/bin/env python3
"""Writes the main scene's layout "1MainScene.json": the node tree of every page and the
timeline of the page animations, in the engine's layout format.

    make_layout.py --out OUT.json

The design area is 614 x 1024 points, origin at the bottom left, y up; positions are in the
parent's coordinates. All pages live in the tree at once; a page that is not current is moved
off the screen and hidden, so none of its buttons can be touched. Texts written "@key" are UI
strings, put in the interface language by the app; "@surah_name" becomes the featured surah's
name from the app's surah table. The output is reproducible byte for byte.
"""

import argparse
import json
import os

WIDTH, HEIGHT = 614, 1024
FPS = 60
FONT = "res/mongol.fnt"

PURPLE = [95, 42, 128]
LILAC = [236, 229, 240]
WHITE = [255, 255, 255]
INK = [62, 44, 78]         # row labels and the virtues text
SOFT_INK = [120, 96, 140]  # secondary lines
CREAM = [251, 248, 242, 255]

# Where a page waits while it is not current.
VIRTUES_AWAY_X = -WIDTH     # left of the screen, after the reading page came in
READING_AWAY_X = WIDTH      # right of the screen
SETTINGS_AWAY_Y = -HEIGHT   # below the screen
SETTINGS_BEHIND_X = -154    # pushed aside while the translation chooser covers it
PLAYER_OPEN_Y, PLAYER_CLOSED_Y = 0, -190
CHOOSER_AWAY_X = WIDTH


# --- node helpers ------------------------------------------------------------------------

def node(kind, name, position=None, size=None, anchor=None, children=None, **extra):
    n = {"kind": kind, "name": name}
    if position is not None:
        n["position"] = list(position)
    if size is not None:
        n["size"] = list(size)
    if anchor is not None:
        n["anchor"] = list(anchor)
    if children:
        n["children"] = children
    n.update(extra)
    return n


def image(name, frame, position, size=None, scale9=False, **extra):
    if scale9:
        extra["scale9"] = True
    return node("image", name, position, size, frame=frame, **extra)


def text(name, caption, position, scale=1.0, color=INK, anchor=(0.5, 0.5), **extra):
    if scale != 1.0:
        extra["scale"] = scale
    return node("text", name, position, anchor=anchor, font=FONT, text=caption, color=list(color), **extra)


def button(name, normal, pressed, position, size, disabled=None, children=None, **extra):
    b = node("button", name, position, size, children=children, normal=normal, pressed=pressed, **extra)
    if disabled:
        b["disabled"] = disabled
    return b


def icon_button(name, icon, position, **extra):
    return button(name, icon + ".png", icon + "_pressed.png", position, (72, 72), **extra)


def switch(name, position):
    # The app swaps the normal frame between buttonOn.png and buttonOff.png; no pressed frame,
    # so a pressed switch keeps showing its state.
    b = button(name, "buttonOn.png", "", position, (100, 50))
    del b["pressed"]
    return b


# Choice buttons keep the 188 x 57 frame size (the app reloads their frame, which resets the
# size) and are scaled up as nodes for a larger touch target and room for their caption.
CHOICE_SCALE = 1.3


def choice(name, caption, position, chosen, scale=CHOICE_SCALE):
    frame = "button2.png" if chosen else "button3.png"
    caption_node = text("Text_" + name, caption, (94, 28.5), scale=0.55, color=PURPLE)
    # Pressed, a choice looks chosen.
    return button(name, frame, "button2.png", position, (188, 57), children=[caption_node], scale=scale)


# --- pages -------------------------------------------------------------------------------

def virtues_page(surah_name):
    """Page 0: title, the virtues text in a scrolling card, the button to the reading page."""
    virtues_text = node("text", "BitmapLabel_Keutamaan", anchor=(0.5, 0.5), font=FONT, text="",
                        color=list(INK), alignment="center")
    return [
        image("Image_Keutamaan_Ornament", "keutamaan_title.png", (307, 952)),
        text("Text_Keutamaan_Title", "@title_keutamaan", (307, 884), color=PURPLE),
        text("Text_Keutamaan_Surah", surah_name, (307, 842), scale=0.8, color=SOFT_INK),
        image("Image_1", "panel_card.png", (307, 500), (574, 620), scale9=True, children=[
            # Fifteen whole lines of the text (line height 44 at the app's scale 0.85).
            node("list", "ListView_1", (27, 30), (520, 561), items=[virtues_text]),
        ]),
        button("Button_to_surah", "button_read.png", "button_read_pressed.png", (307, 100), (360, 88),
               title="@button_read_surah", titleFont=FONT, titleColor=list(WHITE)),
    ]


def reading_page(surah_name):
    """Page 1: header with the recitation and settings buttons above the reading list.

    The list itself is created by the app under Node_Quran, clipped to (0, 0)..(614, 820), and
    the app moves Node_Quran on and off the screen; everything else sits above y = 820.
    """
    return [
        # Title at the left, actions at the right: the settings sheet's close button (top left)
        # then never lies where one of these was.
        image("Image_4", "header_bar.png", (307, 969), (614, 110), children=[
            text("Text_Surah_Title", surah_name, (32, 58), color=WHITE, anchor=(0, 0.5)),
            icon_button("Button_Search", "icon_search", (294, 58)),
            icon_button("Button_Bookmarks", "icon_bookmarks", (380, 58)),
            icon_button("Button_7", "icon_audio", (466, 58)),
            icon_button("Button_6", "icon_settings", (552, 58)),
        ]),
        image("Image_Reading_Ornament", "keutamaan_title.png", (307, 866), scale=0.8),
    ]


# Settings cards: a compact card holds its label and controls on one line; a tall card has its
# label and a switch on its top line and its choices below. Cards are stacked from the top of
# the sheet with a gap between them; the eight of them leave 30 points under the last.
COMPACT_CARD, TALL_CARD, CARD_GAP, FIRST_CARD_TOP = 76, 148, 8, 910
LINE = 38       # the middle of a card's first line, from the card's top
LOWER_LINE = 46  # the middle of a tall card's choices, from the card's bottom


def settings_row(name, label, height, top, children):
    """A white card across the settings sheet with its label at the top left."""
    label_node = text("Text_" + name, label, (26, height - LINE), scale=0.8, anchor=(0, 0.5))
    return image(name, "panel_card.png", (307, top - height / 2), (574, height), scale9=True,
                 children=[label_node] + children)


def zoom_controls(minus, value, plus):
    return [
        button(minus, "button_minus.png", "button_minus_pressed.png", (380, LINE), (60, 60)),
        text("BitmapSetting_0_0", "17", (450, LINE), color=PURPLE),
        button(plus, "button_plus.png", "button_plus_pressed.png", (520, LINE), (60, 60)),
    ]


def stacked(cards):
    """The cards (name, label, height, children) placed one under the other."""
    rows, top = [], FIRST_CARD_TOP
    for name, label, height, children in cards:
        rows.append(settings_row(name, label, height, top, children))
        top -= height + CARD_GAP
    return rows


def settings_page():
    """Page 2: a cream sheet with a header and eight cards; it rises over the reading page."""
    chevron = node("sprite", "Image_Translation_More", (496, 32), frame="icon_back.png", color=list(PURPLE),
                   scale=[-0.55, 0.55])
    translation_name = text("BitmapSetting_0_0", "", (24, 32), scale=0.72, color=PURPLE, anchor=(0, 0.5))
    tall_line = TALL_CARD - LINE
    # The interface languages, each named in its own language, at the right of their card.
    language_scale = 1.0
    language_width = 188 * language_scale
    english_x = 574 - 16 - language_width / 2
    return [
        # Touch-enabled, so a tap on the sheet between the controls stops here.
        image("Image_Setting_Sheet", "panel_setting.png", (307, 512), (614, 1024), scale9=True,
              touchEnabled=True),
        image("Image_Header_Setting", "header_setting.png", (307, 974), (614, 100), children=[
            icon_button("Button_18", "icon_back", (56, 50)),
            text("Text_Header_Setting", "@title_setting", (307, 50), color=WHITE),
        ]),
    ] + stacked([
        ("Image_2", "@label_tajweed", COMPACT_CARD, [switch("Button_2", (498, LINE))]),
        ("Image_Arabic", "@label_arabic_size", COMPACT_CARD,
         zoom_controls("Button_Min", "BitmapSetting_0_0", "Button_Plus")),
        ("Image_Latin", "@label_latin_size", COMPACT_CARD,
         zoom_controls("Button_Min_0", "BitmapSetting_0_0", "Button_Plus_0")),
        ("Image_2_1", "@label_transliteration", TALL_CARD, [
            switch("Button_2", (498, tall_line)),
            choice("Button_15_1", "@transliteration_ina", (152, LOWER_LINE), chosen=True),
            choice("Button_15_0_0", "@transliteration_en", (422, LOWER_LINE), chosen=False),
        ]),
        ("Image_2_1_0", "@label_translation", TALL_CARD, [
            switch("Button_2_0", (498, tall_line)),
            button("Button_15", "button3.png", "button2.png", (287, LOWER_LINE), (526, 64),
                   children=[translation_name, chevron]),
        ]),
        ("Image_2_1_0_0", "@label_mushaf_type", TALL_CARD, [
            choice("Button_15", "@mushaf_ina", (152, LOWER_LINE), chosen=True),
            choice("Button_15_0", "@mushaf_en", (422, LOWER_LINE), chosen=False),
        ]),
        ("Image_Language", "@label_language", COMPACT_CARD, [
            choice("Button_Language_Ina", "@language_choice_ina", (english_x - language_width - 10, LINE),
                   chosen=True, scale=language_scale),
            choice("Button_Language_En", "@language_choice_en", (english_x, LINE), chosen=False,
                   scale=language_scale),
        ]),
        ("Image_Theme", "@label_theme", COMPACT_CARD, [switch("Button_Theme", (498, LINE))]),
    ])


def recitation_panel():
    """Panel_4: the player's sheet, risen from the bottom over the reading list when open."""
    return node("panel", "Panel_4", (0, PLAYER_CLOSED_Y), (614, 168), touchEnabled=True, visible=False, children=[
        image("Image_Player", "panel_player.png", (307, 78), (614, 180)),
        text("Text_Recitation", "@recitation", (32, 126), scale=0.7, color=SOFT_INK, anchor=(0, 0.5)),
        icon_button("Button_9_0", "icon_backward", (187, 62)),
        button("Button_8", "iconplay-01.png", "iconplay2-01.png", (307, 62), (96, 96),
               disabled="Default/Button_Disable.png"),
        icon_button("Button_9", "icon_forward", (427, 62)),
        icon_button("Button_Stop", "icon_stop", (547, 62)),
    ])


def translation_chooser():
    """Panel_Translate, page 3: the app puts the catalogue list at (0, 0)..(614, 900)."""
    return node("panel", "Panel_Translate", (CHOOSER_AWAY_X, 0), (WIDTH, HEIGHT), touchEnabled=True,
                background=CREAM, visible=False, children=[
        image("Image_Header_Translate", "header_setting.png", (307, 974), (614, 100), children=[
            icon_button("Button_18", "icon_back", (56, 50)),
            text("Text_Header_Translate", "@title_choose_translation", (307, 50), color=WHITE),
        ]),
    ])


def splash(surah_name):
    """The opening: the formula over a divider and the surah's name, fading and growing in."""
    return node("node", "Node_Splash", (307, 560), opacity=0, children=[
        image("Image_Splash_Formula", "bismilah.png", (0, 40)),
        image("Image_Splash_Divider", "ornament_divider.png", (0, -60)),
        text("Text_Splash_Surah", surah_name, (0, -112), scale=1.1, color=PURPLE),
    ])


# Members of each page (paths from the root) with their resting positions, for the tracks.
def place(nodes, parent):
    return [(parent + "/" + n["name"], n["position"]) for n in nodes]


# --- animation helpers -------------------------------------------------------------------

def ease_out(t):
    return 1 - (1 - t) ** 3


def ease_in_out(t):
    return 4 * t ** 3 if t < 0.5 else 1 - (-2 * t + 2) ** 3 / 2


def eased_keys(start, end, frames, ease, first=0, step=3):
    """Key frames from `start` to `end` over `frames` frames from `first`, following `ease`."""
    keys = []
    for f in list(range(0, frames, step)) + [frames]:
        value = start + (end - start) * ease(f / frames)
        keys.append([first + f, round(value, 1)])
    return keys


def track(path, prop, keys):
    return {"node": path, "property": prop, "keys": keys}


def move(members, prop, start_offset, end_offset, frames, ease, first=0):
    axis = 0 if prop == "x" else 1
    return [track(path, prop, eased_keys(pos[axis] + start_offset, pos[axis] + end_offset, frames, ease, first))
            for path, pos in members]


def show(members, at=0):
    return [track(path, "visible", [[at, True]]) for path, _ in members]


def hide_at_end(members, frames):
    return [track(path, "visible", [[0, True], [frames, False]]) for path, _ in members]


def fade(members, start, end, frames, ease, first=0, step=3):
    return [track(path, "opacity", eased_keys(start, end, frames, ease, first, step)) for path, _ in members]


def animation(frames, tracks):
    return {"length": frames, "tracks": tracks}


def timeline(virtues, reading, settings):
    quran = [("Panel_2/Node_Quran", (0, 0))]
    player = [("Panel_4", (0, PLAYER_OPEN_Y))]
    chooser = [("Panel_Translate", (0, 0))]
    splash_node = [("Node_Splash", (307, 560))]
    a = {}

    # A short splash; the app then fills the reading list and brings the virtues page in.
    a["animationOpening"] = animation(36, show(splash_node) + [
        track("Node_Splash", "opacity", eased_keys(0, 255, 30, ease_out)),
        track("Node_Splash", "scale", eased_keys(0.86, 1.0, 36, ease_out)),
    ] + [track(p, "visible", [[0, False]]) for p, _ in virtues])

    # The splash drifts up and fades while the virtues page rises into place.
    a["animationOpeningToKeutamaan"] = animation(30, hide_at_end(splash_node, 30) + [
        track("Node_Splash", "opacity", eased_keys(255, 0, 18, ease_out)),
        track("Node_Splash", "y", eased_keys(560, 640, 18, ease_out)),
    ] + show(virtues) + fade(virtues, 0, 255, 24, ease_out, first=6)
      + move(virtues, "y", -40, 0, 24, ease_out, first=6))

    # A returning reader: the splash drifts up and fades while the reading page rises into place.
    a["animationOpeningToBaca"] = animation(30, hide_at_end(splash_node, 30) + [
        track("Node_Splash", "opacity", eased_keys(255, 0, 18, ease_out)),
        track("Node_Splash", "y", eased_keys(560, 640, 18, ease_out)),
    ] + show(reading) + show(quran) + move(reading, "x", 0, 0, 1, ease_out)
      + fade(reading, 0, 255, 24, ease_out, first=6) + move(reading, "y", -40, 0, 24, ease_out, first=6))

    # Pages slide horizontally: the reading page pushes the virtues page out to the left.
    a["animationKeutamaanToBaca"] = animation(27, show(reading) + show(quran)
                                              + move(reading, "x", READING_AWAY_X, 0, 27, ease_in_out)
                                              + move(virtues, "x", 0, VIRTUES_AWAY_X, 27, ease_in_out)
                                              + hide_at_end(virtues, 27))
    a["animationBacaToKeutamaan"] = animation(27, show(virtues)
                                              + move(virtues, "x", VIRTUES_AWAY_X, 0, 27, ease_in_out)
                                              + move(reading, "x", 0, READING_AWAY_X, 27, ease_in_out)
                                              + hide_at_end(reading, 27))

    # The recitation panel rises from the bottom over the reading list, and sinks back.
    a["animationAudioOn"] = animation(21, show(player) + [track("Panel_4", "opacity", [[0, 255]])]
                                      + move(player, "y", PLAYER_CLOSED_Y, 0, 21, ease_out))
    a["animationAudioOff"] = animation(18, move(player, "y", 0, PLAYER_CLOSED_Y, 18, ease_in_out)
                                       + hide_at_end(player, 18))

    # The settings sheet rises over the reading page, which is hidden behind it once covered;
    # an open recitation panel fades away (it comes back closed).
    a["animationSetting"] = animation(27, show(settings) + move(settings, "y", SETTINGS_AWAY_Y, 0, 27, ease_out)
                                      + hide_at_end(reading + quran, 27)
                                      + fade(player, 255, 0, 6, ease_out, step=2) + hide_at_end(player, 27))
    a["animationSettingToSurah"] = animation(24, show(reading + quran)
                                             + move(settings, "y", 0, SETTINGS_AWAY_Y, 24, ease_in_out)
                                             + hide_at_end(settings, 24))

    # The translation chooser slides in from the right over the settings sheet, which steps aside.
    a["animationSettingToTranlate"] = animation(24, show(chooser)
                                                + move(chooser, "x", CHOOSER_AWAY_X, 0, 24, ease_out)
                                                + move(settings, "x", 0, SETTINGS_BEHIND_X, 24, ease_out)
                                                + hide_at_end(settings, 24))
    a["animationTranlateToSetting"] = animation(21, show(settings)
                                                + move(settings, "x", SETTINGS_BEHIND_X, 0, 21, ease_out)
                                                + move(chooser, "x", 0, CHOOSER_AWAY_X, 21, ease_in_out)
                                                + hide_at_end(chooser, 21))
    return {"fps": FPS, "animations": a}


# --- the whole layout --------------------------------------------------------------------

def hidden_at(nodes, dx=0, dy=0):
    """The nodes as they wait before their page is first shown: moved aside and hidden."""
    for n in nodes:
        n["position"] = [n["position"][0] + dx, n["position"][1] + dy]
        n["visible"] = False
    return nodes


def build(surah_name):
    virtues_nodes = virtues_page(surah_name)
    reading_nodes = reading_page(surah_name)
    settings_nodes = settings_page()
    virtues = place(virtues_nodes, "Panel_2")
    reading = place(reading_nodes, "Panel_2")
    settings = place(settings_nodes, "Panel_2")
    hidden_at(virtues_nodes)
    hidden_at(reading_nodes, dx=READING_AWAY_X)
    hidden_at(settings_nodes, dy=SETTINGS_AWAY_Y)

    panel_2 = node("panel", "Panel_2", (0, 0), (WIDTH, HEIGHT), children=(
        virtues_nodes + reading_nodes + [node("node", "Node_Quran", (-1000, 0))] + settings_nodes))
    root = node("node", "Root_MainScene", (0, 0), (WIDTH, HEIGHT), children=[
        image("Image_Background", "bg_main.png", (307, 512), (WIDTH, HEIGHT)),
        panel_2,
        recitation_panel(),
        translation_chooser(),
        splash(surah_name),
    ])
    # No "atlases": the app loads the interface atlas of its theme (the day's or the night's
    # frames, of the same names) before it reads the layout.
    return {"root": root, "timeline": timeline(virtues, reading, settings)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    layout = build("@surah_name")
    data = json.dumps(layout, sort_keys=True, indent=1, ensure_ascii=False) + "\n"
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    temporary = args.out + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as f:
        f.write(data)
    os.replace(temporary, args.out)


if __name__ == "__main__":
    main()
