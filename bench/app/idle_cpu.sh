#!/usr/bin/env bash
# Idle CPU of the app at rest on the reading page, in a real window on a virtual X display
# (Xvfb, tall enough for the window at its design size), with SDL's software renderer and with its OpenGL renderer: the share of one core the
# process (all its threads) used over a quiet stretch after the page settled.
# Usage: bench/app/idle_cpu.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-10}"
app="$build/src/app/quran_reader"
work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display number Xvfb picks itself, so runs never collide.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  display="$(head -n1 "$work/display" 2>/dev/null || true)"
  [ -n "$display" ] && break
  sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$display"

# Past the opening, onto the reading page; the app carries on once the script is done.
printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\n' > "$work/reading.script"
ticks="$(getconf CLK_TCK)"

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

for driver in software opengl; do
  SDL_RENDER_DRIVER="$driver" SDL_AUDIODRIVER=dummy "$app" --data-dir "$work/data-$driver" \
    --script "$work/reading.script" >"$work/$driver.log" 2>&1 &
  pid=$!
  sleep 6
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$driver: the app ended early (see its log below)"; cat "$work/$driver.log"; continue
  fi
  before="$(cpu_ticks "$pid")"
  start="$(date +%s.%N)"
  sleep "$seconds"
  after="$(cpu_ticks "$pid")"
  end="$(date +%s.%N)"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d="$driver" -v t0="$before" -v t1="$after" -v hz="$ticks" -v s0="$start" -v s1="$end" \
    'BEGIN {printf "idle on the reading page, %s renderer: %.2f %% of a core over %.1f s\n", d, 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0}'
  grep -m1 -E "frame stats|frames drawn" "$work/$driver.log" || true
done
