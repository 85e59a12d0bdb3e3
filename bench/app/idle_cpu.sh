#!/usr/bin/env bash
# Idle CPU of the app at rest on the reading page, in a real window on a virtual X display (Xvfb):
# the share of one core the process (all its threads) used over a quiet stretch after the page
# settled.
# Usage: bench/app/idle_cpu.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCALE] (see window_cpu.sh)
set -euo pipefail
. "$(dirname "$0")/window_cpu.sh" "$@"

start_xvfb "$work"

# Past the opening, onto the reading page; the app carries on once the script is done.
printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\n' > "$work/reading.script"
measure_app 6 "idle on the reading page" --data-dir "$work/data" --script "$work/reading.script"
