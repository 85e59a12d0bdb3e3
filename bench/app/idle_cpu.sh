#!/usr/bin/env bash
# Idle CPU of the app at rest on the reading page, in a real window on a virtual X display (Xvfb),
# with SDL's software renderer and with its OpenGL renderer: the share of one core the process
# (all its threads) used over a quiet stretch after the page settled.
# Usage: bench/app/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
. "$(dirname "$0")/window_cpu.sh" "$@"

start_xvfb "$work"

# Past the opening, onto the reading page; the app carries on once the script is done.
printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\n' > "$work/reading.script"
for driver in software opengl; do
  SDL_RENDER_DRIVER="$driver" SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data-$driver" \
    --script "$work/reading.script" >"$work/$driver.log" 2>&1 &
  pid=$!
  sleep 6
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$driver: the app ended early (see its log below)"; cat "$work/$driver.log"; continue
  fi
  share="$(cpu_share "$pid" "$seconds")"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "idle on the reading page, $driver renderer: $share"
  grep -m1 -E "frame stats|frames drawn" "$work/$driver.log" || true
done
