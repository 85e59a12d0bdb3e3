#!/usr/bin/env bash
# CPU of the app in a real window on a virtual X display (Xvfb) while a recitation plays on the
# reading page: the share of one core the process (all its threads) used. The recitation is a
# tone of a few seconds for the formula and every ayah, so the stretch measured holds the ends
# of some files and the starts of the next (the highlight and the list move on).
# Usage: bench/app/recitation_cpu.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCALE] (see window_cpu.sh)
set -euo pipefail
. "$(dirname "$0")/window_cpu.sh" "$@"

start_xvfb "$work"

# One tone, copied under every file name of surah 18's recitation and its opening formula.
mkdir -p "$work/data/audio"
tone="$work/tone.wav"
python3 - "$tone" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / 22050)))
                           for i in range(22050 * 4)))
PY
lame --quiet "$tone" "$work/data/audio/001001.mp3"
for ayah in $(seq 1 110); do cp "$work/data/audio/001001.mp3" "$work/data/audio/$(printf '018%03d' "$ayah").mp3"; done

# Reading page, the recitation panel, play.
printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\ntap Panel_2/Image_4/Button_7\nwait 1\ntap Panel_4/Button_8\n' \
  > "$work/play.script"
measure_app 7 "recitation playing" --data-dir "$work/data" --script "$work/play.script"
