#!/usr/bin/env bash
# Start-up figures of the headless app: time from process start to the first frame (median of
# ten runs) and the peak memory of a tour of every page.
# Usage: bench/app/startup.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
app="$build/src/app/quran_reader"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "quit" > "$work/quit.script"
for run in $(seq 10); do
  "$app" --headless --verbose --data-dir "$work/data$run" --script "$work/quit.script" 2>&1 |
    sed -n 's/.*first frame \([0-9.]*\) ms after start.*/\1/p'
done | sort -n | awk '{a[NR]=$1} END {printf "first frame: median %.1f ms (min %.1f, max %.1f) over %d runs\n", a[int((NR+1)/2)], a[1], a[NR], NR}'

tour="$root/tests/app/tour.script"
if [ -f "$tour" ]; then
  # The tour writes its screenshots under shots/ in the working directory.
  (cd "$work" && mkdir -p shots &&
    /usr/bin/time -f "peak memory of the tour: %M KiB" "$app" --headless --data-dir "$work/tour" --script "$tour" \
      2>&1 >/dev/null | grep "peak memory")
fi
"$build/bench/app/bench_first_fill" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "BM_FirstFill_(median|mean)"
