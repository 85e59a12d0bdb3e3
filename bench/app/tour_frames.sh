#!/usr/bin/env bash
# Frames of the headless app over the demo tour (scripts/demo.script) and the test tour
# (tests/app/tour.script): frames drawn and skipped, the CPU time of the drawn ones
# (--frame-stats) and the peak memory.
# Usage: bench/app/tour_frames.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
app="$build/src/app/quran_reader"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
sed "s|@SHOTS@|$work/shots|g" "$root/scripts/demo.script" > "$work/demo.script"
for tour in "$work/demo.script" "$root/tests/app/tour.script"; do
  echo "$(basename "$tour"):"
  (cd "$work" && /usr/bin/time -f "  peak memory %M KiB" "$app" --headless --frame-stats --data-dir "$work/data-$(basename "$tour")" \
    --script "$tour" 2>&1 | grep -E "^frames:|peak memory" | sed 's/^frames/  frames/')
done
