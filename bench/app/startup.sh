#!/usr/bin/env bash
# Start-up figures of the headless app: time from process start to the first frame (median of
# ten runs) and the peak memory of a tour of every page, at the design size (1x) and on an output
# twice as large (2x: the 2x atlases and fonts).
# Usage: bench/app/startup.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
app="$build/src/app/quran_reader"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "quit" > "$work/quit.script"
tour="$root/tests/app/tour.script"
for scale in 1x 2x; do
  view=(--window-size 614x1024)
  [ "$scale" = 1x ] || view=(--window-size 1228x2048 --scale 2)
  for run in $(seq 10); do
    "$app" --headless "${view[@]}" --verbose --data-dir "$work/data$scale$run" --script "$work/quit.script" 2>&1 |
      sed -n 's/.*first frame \([0-9.]*\) ms after start.*/\1/p'
  done | sort -n | awk -v scale="$scale" '{a[NR]=$1} END {printf "%s first frame: median %.1f ms (min %.1f, max %.1f) over %d runs\n", scale, a[int((NR+1)/2)], a[1], a[NR], NR}'

  if [ -f "$tour" ]; then
    # The tour writes its screenshots under shots/ in the working directory.
    (cd "$work" && mkdir -p shots &&
      /usr/bin/time -f "$scale peak memory of the tour: %M KiB" "$app" --headless "${view[@]}" \
        --data-dir "$work/tour$scale" --script "$tour" 2>&1 >/dev/null | grep "peak memory")
  fi
done
"$build/bench/app/bench_first_fill" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "BM_FirstFill_(median|mean)"
