#!/usr/bin/env python3
"""Runs the app headless through every page and checks, from scene dumps, that exactly the
buttons of the current page can be touched: visible with all their ancestors and on the screen.
Every other page's buttons must be hidden or off the screen.

    check_pages.py APP RESOURCE_ROOT SCRIPT
"""

import json
import os
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 614, 1024

VIRTUES = {"Panel_2/Button_to_surah"}
READING = {"Panel_2/Image_4/Button_7", "Panel_2/Image_4/Button_6", "Panel_2/Image_4/Button_Search",
           "Panel_2/Image_4/Button_Bookmarks"}
PLAYER = {"Panel_4/Button_9_0", "Panel_4/Button_8", "Panel_4/Button_9", "Panel_4/Button_Stop",
          "Panel_4/Button_Repeat_Ayah", "Panel_4/Button_Repeat_Range", "Panel_4/Button_Repeat_Rounds",
          "Panel_4/Button_Repeat_Pause", "Panel_4/Button_Speed"}
SETTINGS = {"Panel_2/Image_Header_Setting/Button_18", "Panel_2/Image_2/Button_2",
            "Panel_2/Image_Arabic/Button_Min", "Panel_2/Image_Arabic/Button_Plus",
            "Panel_2/Image_Latin/Button_Min_0", "Panel_2/Image_Latin/Button_Plus_0",
            "Panel_2/Image_2_1/Button_2", "Panel_2/Image_2_1/Button_15_1", "Panel_2/Image_2_1/Button_15_0_0",
            "Panel_2/Image_2_1_0/Button_2_0", "Panel_2/Image_2_1_0/Button_15",
            "Panel_2/Image_2_1_0_0/Button_15", "Panel_2/Image_2_1_0_0/Button_15_0",
            "Panel_2/Image_Language/Button_Language_Ina", "Panel_2/Image_Language/Button_Language_En",
            "Panel_2/Image_Theme/Button_Theme"}
CHOOSER = {"Panel_Translate/Image_Header_Translate/Button_18"}

# Dump file -> (buttons that must be touchable, lists that must be on the screen).
EXPECTED = {
    "page0_virtues.json": (VIRTUES, {"Panel_2/Image_1/ListView_1"}),
    "page1_reading.json": (READING, {"Panel_2/Node_Quran/"}),
    "page4_recitation.json": (READING | PLAYER, {"Panel_2/Node_Quran/"}),
    "page2_settings_from_recitation.json": (SETTINGS, set()),
    "page3_translations.json": (CHOOSER, {"Panel_Translate/"}),
    "page2_settings_again.json": (SETTINGS, set()),
    "page1_reading_again.json": (READING, {"Panel_2/Node_Quran/"}),
    "page2_settings_from_reading.json": (SETTINGS, set()),
    "page0_virtues_again.json": (VIRTUES, {"Panel_2/Image_1/ListView_1"}),
}
LIST_KINDS = ("list", "listview")


def on_screen(bounds):
    x, y, w, h = bounds
    return x < WIDTH and x + w > 0 and y < HEIGHT and y + h > 0


def reachable(dump):
    """Paths (below the layout's root) of the buttons and lists a touch could reach."""
    buttons, lists = set(), set()

    def walk(node, names, shown):
        shown = shown and node["visible"]
        names = names + [node["name"]]
        path = "/".join(n for n in names[names.index("Root_MainScene") + 1:]) if "Root_MainScene" in names else ""
        if shown and path and on_screen(node["bounds"]):
            if node["kind"] == "button":
                buttons.add(path)
            elif node["kind"] in LIST_KINDS and node["bounds"][2] > 0:
                lists.add(path)
        for child in node.get("children", []):
            walk(child, names, shown)

    walk(dump, [], True)
    return buttons, lists


def main():
    app, resources, script = sys.argv[1:4]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        data = os.path.join(work, "data")
        run = subprocess.run([app, "--headless", "--resources", resources, "--data-dir", data, "--script", script],
                             cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=120)
        if run.returncode != 0:
            sys.exit("the app ended with %d:\n%s" % (run.returncode, run.stderr[-2000:]))
        for dump_name, (want_buttons, want_lists) in EXPECTED.items():
            with open(os.path.join(work, dump_name), encoding="utf-8") as f:
                buttons, lists = reachable(json.load(f))
            if buttons != want_buttons:
                failures.append("%s: touchable buttons not of this page: %s; missing: %s"
                                % (dump_name, sorted(buttons - want_buttons), sorted(want_buttons - buttons)))
            # Lists are matched by prefix: the app's lists have no names of their own.
            shown_lists = {w for w in want_lists if any(l.startswith(w) for l in lists)}
            stray = {l for l in lists if not any(l.startswith(w) for w in want_lists)}
            if shown_lists != want_lists or stray:
                failures.append("%s: lists on the screen %s, expected %s" % (dump_name, sorted(lists), sorted(want_lists)))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
