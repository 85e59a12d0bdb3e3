#!/usr/bin/env bash
# CPU of the app in a real window on a virtual X display (Xvfb) while a recitation plays on the
# reading page: the share of one core the process (all its threads) used. The recitation is a
# tone of a few seconds for the formula and every ayah, so the stretch measured holds the ends
# of some files and the starts of the next (the highlight and the list move on).
# Usage: bench/app/recitation_cpu.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCALE] (see window_cpu.sh)
set -euo pipefail
. "$(dirname "$0")/window_cpu.sh" "$@"

start_xvfb "$work"

tone_recitation "$work/data" 4 22050

write_play_script
measure_app 7 "recitation playing" --data-dir "$work/data" --script "$work/play.script"
