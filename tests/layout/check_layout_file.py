#!/usr/bin/env python3
"""Checks the generated main scene layout: every node path the app looks up exists, child by
child from the root, with its kind; the eleven page animations exist with natural lengths; every
track names an existing node.

    check_layout_file.py LAYOUT.json
"""

import json
import sys

# Path -> kind. Buttons are "button", bitmap-font texts "text", the virtues list "list".
NODES = {
    "Panel_2/Button_to_surah": "button",
    "Panel_2/Image_1/ListView_1": "list",
    "Panel_2/Image_4/Button_7": "button",
    "Panel_2/Image_4/Button_6": "button",
    "Panel_2/Node_Quran": ("node", "panel"),
    "Panel_2/Image_Header_Setting/Button_18": "button",
    "Panel_2/Image_2/Button_2": "button",
    "Panel_2/Image_Arabic/Button_Min": "button",
    "Panel_2/Image_Arabic/Button_Plus": "button",
    "Panel_2/Image_Arabic/BitmapSetting_0_0": "text",
    "Panel_2/Image_Latin/Button_Min_0": "button",
    "Panel_2/Image_Latin/Button_Plus_0": "button",
    "Panel_2/Image_Latin/BitmapSetting_0_0": "text",
    "Panel_2/Image_2_1/Button_2": "button",
    "Panel_2/Image_2_1/Button_15_1": "button",
    "Panel_2/Image_2_1/Button_15_0_0": "button",
    "Panel_2/Image_2_1_0/Button_2_0": "button",
    "Panel_2/Image_2_1_0/Button_15": "button",
    "Panel_2/Image_2_1_0/Button_15/BitmapSetting_0_0": "text",
    "Panel_2/Image_2_1_0_0/Button_15": "button",
    "Panel_2/Image_2_1_0_0/Button_15_0": "button",
    "Panel_2/Image_Language/Button_Language_Ina": "button",
    "Panel_2/Image_Language/Button_Language_En": "button",
    "Panel_Translate": ("node", "panel"),
    "Panel_Translate/Image_Header_Translate/Button_18": "button",
    "Panel_4/Button_9_0": "button",
    "Panel_4/Button_8": "button",
    "Panel_4/Button_9": "button",
    "Panel_4/Button_Stop": "button",
}
ANIMATIONS = ["animationOpening", "animationOpeningToKeutamaan", "animationOpeningToBaca", "animationKeutamaanToBaca", "animationAudioOn",
              "animationAudioOff", "animationSetting", "animationSettingToSurah", "animationSettingToTranlate",
              "animationTranlateToSetting", "animationBacaToKeutamaan"]
# The app places these itself; the timeline must leave their positions alone.
APP_PLACED = {"Panel_2/Node_Quran"}


def child(node, name):
    matches = [c for c in node.get("children", []) if c.get("name") == name]
    return matches[0] if len(matches) == 1 else None


def find(root, path):
    node = root
    for name in path.split("/"):
        node = child(node, name) if node else None
    return node


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        layout = json.load(f)
    root = layout["root"]
    failures = []
    for path, kinds in NODES.items():
        node = find(root, path)
        kinds = kinds if isinstance(kinds, tuple) else (kinds,)
        if not node:
            failures.append("missing (or not unique among its siblings): " + path)
        elif node.get("kind", "node") not in kinds:
            failures.append("%s is a %s, not %s" % (path, node.get("kind", "node"), " or ".join(kinds)))
    items = (find(root, "Panel_2/Image_1/ListView_1") or {}).get("items", [])
    if not items or items[0].get("kind") != "text":
        failures.append("the virtues list's item 0 is not a text widget")

    timeline = layout["timeline"]
    fps = timeline.get("fps", 60)
    animations = timeline["animations"]
    if sorted(animations) != sorted(ANIMATIONS):
        failures.append("animations are %s" % sorted(animations))
    for name, animation in animations.items():
        seconds = animation["length"] / fps
        if not 0.3 <= seconds <= 0.6:
            failures.append("%s lasts %.2f s" % (name, seconds))
        for track in animation["tracks"]:
            if not find(root, track["node"]):
                failures.append("%s animates a missing node %s" % (name, track["node"]))
            if track["node"] in APP_PLACED and track["property"] in ("x", "y"):
                failures.append("%s moves %s, which the app places" % (name, track["node"]))
            if any(key[0] > animation["length"] for key in track["keys"]):
                failures.append("%s has a key after its end on %s" % (name, track["node"]))
    for failure in failures:
        print(failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
