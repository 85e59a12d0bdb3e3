#!/usr/bin/env python3
"""The monkey's runner: random UI events through the headless app, against a local file server.

    run_monkey.py --app PROGRAM --resources DIR [--events N] [--seed S] [--runs R] [--jobs J]

Surveys the app once (scene dumps of the first page and of the download question), generates
N events from the seed (monkey_script.py), and plays them in R runs, J at a time, each a fresh
start over its own data directory with tone recitation files in audio/. The monkey fails when its events never
started a download or a recitation (the generator no longer reaches them). A run fails on a crash, a sanitizer
report (ASan, UBSan, LeakSanitizer), any exit code but 0 or a hang. A failing run is cut down to
a small script that still fails; the seed and that script are printed, and the exit code is 1.
"""
import argparse
import concurrent.futures
import functools
import http.server
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import monkey_script  # noqa: E402

# Log lines that show the monkey reached a download and a recitation.
REACHED = {"downloads": "DOWNLOAD STARTING", "recitations": "AUDIO AYYAH = "}
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehavior")
FEATURED_SURAH = 18
AYAHS = 110


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(root):
    """A file server of `root` on a free port of 127.0.0.1, in a thread; its base URL."""
    handler = functools.partial(QuietHandler, directory=root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return f"http://127.0.0.1:{server.server_address[1]}/"


def tone_files(folder):
    """One short mp3 tone (lame) for every ayah of the featured surah and the opening formula."""
    os.makedirs(folder, exist_ok=True)
    wav = os.path.join(folder, "tone.wav")
    with wave.open(wav, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(22050)
        out.writeframes(b"".join(struct.pack("<h", int(6000 * math.sin(2 * math.pi * 440 * i / 22050)))
                                 for i in range(22050 // 3)))
    first = os.path.join(folder, "001001.mp3")
    subprocess.run(["lame", "--quiet", wav, first], check=True)
    os.remove(wav)
    for ayah in range(1, AYAHS + 1):
        shutil.copyfile(first, os.path.join(folder, f"{FEATURED_SURAH:03d}{ayah:03d}.mp3"))


class App:
    def __init__(self, program, resources, work, server):
        self.program, self.resources, self.work, self.server = program, resources, work, server
        self.audio = os.path.join(work, "audio-template")
        tone_files(self.audio)

    def run(self, lines, tag):
        """Plays the script in a fresh data directory; (failed, why, output)."""
        data = os.path.join(self.work, "data-" + tag)
        shutil.rmtree(data, ignore_errors=True)
        shutil.copytree(self.audio, os.path.join(data, "audio"))
        script = os.path.join(self.work, tag + ".script")
        with open(script, "w") as out:
            out.write("\n".join(lines) + "\n")
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LC_ALL="C")
        # Wall-clock bound for a hang: generous for a sanitizer build on a busy machine.
        limit = 120 + 0.5 * len(lines)
        command = [self.program, "--headless", "--verbose", "--resources", self.resources, "--data-dir", data,
                   "--file-server", self.server, "--script", script]
        try:
            done = subprocess.run(command, env=env, capture_output=True, text=True, errors="replace", timeout=limit)
        except subprocess.TimeoutExpired as timeout:
            return True, f"hang: no end within {limit:.0f} s", (timeout.stderr or "")
        output = done.stdout + done.stderr
        shutil.rmtree(data, ignore_errors=True)
        for mark in SANITIZER_MARKS:
            if mark in output:
                return True, "sanitizer report: " + mark, output
        if done.returncode != 0:
            return True, f"exit code {done.returncode}", output
        return False, "", output


def survey(app):
    """Button paths of the layout and the buttons of the download question, from scene dumps."""
    start, question = os.path.join(app.work, "start.json"), os.path.join(app.work, "question.json")
    lines = ["wait 2", f"dump {start}", "tap Panel_2/Button_to_surah", "wait 1", f"tap {monkey_script.SETTINGS}",
             "wait 1", f"tap {monkey_script.CHOOSER}", "wait 1", "tap-text English - Muhammad Sarwar", "wait 0.3",
             f"tap {monkey_script.CHOOSER_CLOSE}", "wait 1", f"dump {question}"]
    failed, why, output = app.run(lines, "survey")
    if failed:
        sys.exit(f"monkey: the survey run failed ({why}):\n{output[-3000:]}")
    with open(start) as a, open(question) as b:
        return monkey_script.button_paths(json.load(a)), monkey_script.dialog_button_centres(json.load(b))


def flatten(events):
    return [line for event in events for line in event]


def cut_down(app, events, budget):
    """A smaller list of events that still fails: chunks are dropped while the run still fails
    (a bounded form of delta debugging); at most `budget` runs."""
    chunks = 2
    while len(events) > 1 and budget > 0:
        size = math.ceil(len(events) / chunks)
        smaller = False
        for start in range(0, len(events), size):
            if budget == 0:
                break
            candidate = events[:start] + events[start + size:]
            budget -= 1
            if candidate and app.run(flatten(candidate), "cut")[0]:
                events, chunks, smaller = candidate, max(chunks - 1, 2), True
                break
        if not smaller:
            if size == 1:
                break
            chunks = min(len(events), chunks * 2)
    return events


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--resources", required=True)
    parser.add_argument("--events", type=int, default=3000)
    parser.add_argument("--runs", type=int, default=6)
    parser.add_argument("--jobs", type=int, default=2, help="runs at the same time")
    parser.add_argument("--seed", type=int, default=int(time.time()) % 100000)
    parser.add_argument("--cut-budget", type=int, default=40, help="runs spent on cutting a failing script down")
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="monkey-")
    try:
        app = App(os.path.abspath(args.app), os.path.abspath(args.resources), work,
                  serve(os.path.join(args.resources, "fileserver")))
        buttons, dialog_buttons = survey(app)
        events = monkey_script.generate(args.seed, args.events, buttons, dialog_buttons)
        print(f"monkey: seed {args.seed}, {len(events)} events in {args.runs} runs, "
              f"{len(buttons)} buttons, {len(dialog_buttons)} dialog buttons", flush=True)
        per_run = math.ceil(len(events) / args.runs)
        parts = [(first, events[first:first + per_run]) for first in range(0, len(events), per_run)]

        def play(numbered):
            first, part = numbered
            began = time.monotonic()
            failed, why, output = app.run(flatten(part), f"run{first}")
            print(f"monkey: events {first}..{first + len(part) - 1}: {'FAILED, ' + why if failed else 'ok'} "
                  f"({time.monotonic() - began:.0f} s)", flush=True)
            return part, failed, why, output

        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(play, parts))
        reached = {what: sum(output.count(line) for _, _, _, output in results) for what, line in REACHED.items()}
        print("monkey: reached " + ", ".join(f"{count} {what}" for what, count in reached.items()), flush=True)
        for part, failed, why, output in results:
            if failed:
                print(output[-6000:])
                smallest = cut_down(app, part, args.cut_budget)
                print(f"monkey: FAILED with seed {args.seed} ({why}); a failing script of {len(smallest)} events "
                      f"(replay it with --script FILE):")
                print("\n".join(flatten(smallest)))
                return 1
        if not all(reached.values()):
            print(f"monkey: FAILED with seed {args.seed}: the events never started a download and a recitation")
            return 1
        return 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
