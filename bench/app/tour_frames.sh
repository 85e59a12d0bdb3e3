#!/usr/bin/env bash
# Frames of the headless app over the opening (its first 2 s), the demo tour (scripts/demo.script)
# and the test tour (tests/app/tour.script): frames drawn and skipped, the CPU time of the drawn
# ones, whole process (--frame-stats; the first frame, which decodes the images, counts), and the
# peak memory. SCALE 2 draws on a 1228 x 2048 output with the 2x images.
# Usage: bench/app/tour_frames.sh [BUILD_DIR] [SCALE]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
scale="${2:-1}"
app="$build/src/app/quran_reader"
view=()
case "$scale" in
  1) ;;
  2) view=(--window-size 1228x2048 --scale 2) ;;
  *) echo "SCALE is 1 or 2, not $scale" >&2; exit 2 ;;
esac
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/shots"
printf 'wait 2\n' > "$work/opening.script"
sed "s|@SHOTS@|$work/shots|g" "$root/scripts/demo.script" > "$work/demo.script"
for tour in "$work/opening.script" "$work/demo.script" "$root/tests/app/tour.script"; do
  echo "$(basename "$tour") at ${scale}x:"
  (cd "$work" && /usr/bin/time -f "  peak memory %M KiB" "$app" --headless "${view[@]}" --frame-stats \
    --data-dir "$work/data-$(basename "$tour")" --script "$tour" 2>&1 | grep -E "^frames:|peak memory" |
    sed 's/^frames/  frames/')
done
