#!/usr/bin/env bash
# CPU of the app in a real window on a virtual X display (Xvfb) while a recitation repeats on the
# reading page at 1.25x: a range of the first ten ayahs, each ayah three times with a second's
# pause between repeats, so the stretch measured holds stretched playing, pauses and new files.
# The share of one core the process (all its threads, the audio thread's decoding and stretching
# included) used. Usage: bench/app/repeat_cpu.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCALE] [SPEED]
# (see window_cpu.sh; SPEED 1.25 unless given).
set -euo pipefail
speed="${5:-1.25}"
. "$(dirname "$0")/window_cpu.sh" "${@:1:4}"

start_xvfb "$work"

# One tone of two seconds, copied under every file name of surah 18's recitation and its formula.
mkdir -p "$work/data/audio"
tone="$work/tone.wav"
python3 - "$tone" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / 44100)))
                           for i in range(44100 * 2)))
PY
lame --quiet "$tone" "$work/data/audio/001001.mp3"
for ayah in $(seq 1 110); do cp "$work/data/audio/001001.mp3" "$work/data/audio/$(printf '018%03d' "$ayah").mp3"; done
sqlite3 "$work/data/settings.db" "create table if not exists settings(key text primary key, value);
  insert or replace into settings values('repeatmode', 3), ('repeatfrom', 1), ('repeatto', 10),
    ('repeatrounds', -1), ('repeatpause', 1), ('recitationspeed', $speed);"

printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\ntap Panel_2/Image_4/Button_7\nwait 1\ntap Panel_4/Button_8\n' \
  > "$work/play.script"
measure_app 7 "recitation repeating at ${speed}x" --data-dir "$work/data" --script "$work/play.script"
