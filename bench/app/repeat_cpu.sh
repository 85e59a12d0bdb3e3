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

tone_recitation "$work/data" 2 44100
sqlite3 "$work/data/settings.db" "create table if not exists settings(key text primary key, value);
  insert or replace into settings values('repeatmode', 3), ('repeatfrom', 1), ('repeatto', 10),
    ('repeatrounds', -1), ('repeatpause', 1), ('recitationspeed', $speed);"

write_play_script
measure_app 7 "recitation repeating at ${speed}x" --data-dir "$work/data" --script "$work/play.script"
