#!/usr/bin/env bash
# Start-up figures of the headless app: time from process start to the first frame and the process
# CPU time of that first frame (medians of ten runs), and the peak memory of a tour of every page, at the design size (1x) and on an output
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
    "$app" --headless "${view[@]}" --verbose --frame-stats --data-dir "$work/data$scale$run" \
      --script "$work/quit.script" >"$work/run.txt" 2>&1
    echo "$(sed -n 's/.*first frame \([0-9.]*\) ms after start.*/\1/p' "$work/run.txt")" \
      "$(sed -n 's/.*CPU per drawn frame: p50 \([0-9.]*\) ms.*/\1/p' "$work/run.txt")"
  done >"$work/runs.txt"
  # Start-up: wall time from process start to the first frame; the first frame's own CPU time is
  # that of the whole process (the decoding threads included) while it was drawn.
  for column in 1 2; do
    what=$([ $column = 1 ] && echo "start-up (to the first frame, wall)" || echo "first frame (process CPU)")
    awk -v c=$column '{print $c}' "$work/runs.txt" | sort -n |
      awk -v scale="$scale" -v what="$what" '{a[NR]=$1} END {printf "%s %s: median %.1f ms (min %.1f, max %.1f) over %d runs\n", scale, what, a[int((NR+1)/2)], a[1], a[NR], NR}'
  done

  if [ -f "$tour" ]; then
    # The tour writes its screenshots under shots/ in the working directory.
    (cd "$work" && mkdir -p shots &&
      /usr/bin/time -f "$scale peak memory of the tour: %M KiB" "$app" --headless "${view[@]}" \
        --data-dir "$work/tour$scale" --script "$tour" 2>&1 >/dev/null | grep "peak memory")
  fi
done
"$build/bench/app/bench_first_fill" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "BM_FirstFill_(median|mean)"
