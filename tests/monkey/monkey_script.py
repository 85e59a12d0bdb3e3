"""The monkey's generator: a seeded random list of script events for the headless app.

An event is one or more script lines that stand or fall together when a failing script is cut
down. The targets come from scene dumps of the running app (see run_monkey.py): the named buttons
of the layout, and the buttons of the download question. Every event is valid whatever page is
up, so the script itself never fails; only the app can.
"""
import random

WIDTH, HEIGHT = 614, 1024

# Steps that lead to the download question and that start recitation. Either begins with the way
# from the first page to the reading page (a tap that does nothing much on the other pages).
TO_READING = ["tap Panel_2/Button_to_surah", "wait 1"]
SETTINGS = "Panel_2/Image_4/Button_6"
CHOOSER = "Panel_2/Image_2_1_0/Button_15"
CHOOSER_CLOSE = "Panel_Translate/Image_Header_Translate/Button_18"
AUDIO_PANEL = "Panel_2/Image_4/Button_7"
AUDIO_PLAY = "Panel_4/Button_8"


def button_paths(dump):
    """Name paths (as `tap` takes them) of the named buttons below the layout's root."""
    paths = []

    def walk(node, names):
        name = node.get("name", "")
        inside = names + [name] if names is not None and name else names
        if name == "Root_MainScene":
            inside = []
        if inside and node.get("kind") == "button":
            paths.append("/".join(inside))
        for child in node.get("children", []):
            walk(child, inside)

    walk(dump, None)
    return sorted(set(paths))


def dialog_button_centres(dump):
    """Centres of the buttons of the visible dialog, in design coordinates (origin bottom-left)."""
    centres = []

    def walk(node, in_dialog):
        in_dialog = in_dialog or (node.get("kind") == "dialog" and node.get("visible", False))
        if in_dialog and node.get("kind") in ("button", "clicksprite") and node.get("visible", False):
            x, y, w, h = node["bounds"]
            centres.append((round(x + w / 2), round(y + h / 2)))
        for child in node.get("children", []):
            walk(child, in_dialog)

    walk(dump, False)
    return centres


def point(rng):
    return rng.randrange(WIDTH), rng.randrange(HEIGHT)


def generate(seed, count, buttons, dialog_buttons):
    """`count` events from `seed`: each a list of script lines."""
    rng = random.Random(seed)
    events = []

    def download():
        # To the chooser, a row (a missing one is asked for at once), an answer, real time for the
        # server, then out of the chooser.
        row_y = rng.randrange(60, 800)
        lines = [*TO_READING, f"tap {SETTINGS}", "wait 1", f"tap {CHOOSER}", "wait 1",
                 f"tap-at {rng.randrange(40, 580)} {row_y}", "wait 0.6"]
        if dialog_buttons:
            x, y = rng.choice(dialog_buttons)
            lines += [f"tap-at {x} {y}", "wait 0.3", "sleep 0.2", "wait 0.5"]
        return lines + [f"tap {CHOOSER_CLOSE}", "wait 1"]

    # Weights and lengths keep a run near 15 frames an event: taps dominate, as with a real monkey.
    kinds = [
        (34, lambda: [f"tap {rng.choice(buttons)}"] if buttons else ["tap-at %d %d" % point(rng)]),
        (22, lambda: ["tap-at %d %d" % point(rng)]),
        (9, lambda: ["drag %d %d %d %d %.2f" % (*point(rng), *point(rng), rng.uniform(0.15, 0.8))]),
        (8, lambda: ["drag %d %d %d %d %.2f" % (*point(rng), *point(rng), rng.uniform(0.03, 0.12))]),  # fling
        (8, lambda: ["back"]),
        (14, lambda: ["wait %.2f" % rng.uniform(0.02, 0.6)]),
        (4, download),
        (4, lambda: [*TO_READING, f"tap {AUDIO_PANEL}", "wait 0.6", f"tap {AUDIO_PLAY}",
                     "wait %.1f" % rng.uniform(0.3, 2)]),
    ]
    weights = [w for w, _ in kinds]
    makers = [m for _, m in kinds]
    for _ in range(count):
        events.append(rng.choices(makers, weights)[0]())
    return events
