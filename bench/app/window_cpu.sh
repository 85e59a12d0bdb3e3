# Sourced by the bench scripts that measure the app's CPU in a real window, with their arguments
# [BUILD_DIR] [SECONDS] [RENDERER] [SCALE]: RENDERER is software, accelerated or auto for the app's
# --renderer, or default (the default: the option left out); SCALE 1 (the design size) or 2 (a
# window twice as large, the 2x images). Sets root, build, seconds, app, `app_args` (the renderer
# and the window's size), `label` (both, for the report) and a scratch directory `work`; the
# background processes in `pids` are killed and `work` removed on exit. Also a virtual X display
# and the share of a core a process uses.
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
seconds="${2:-10}"
renderer="${3:-default}"
scale="${4:-1}"
app="$build/src/app/quran_reader"
app_args=()
[ "$renderer" = default ] || app_args+=(--renderer "$renderer")
case "$scale" in
  1) ;;
  2) app_args+=(--window-size 1228x2048 --scale 2) ;;
  *) echo "SCALE is 1 or 2, not $scale" >&2; exit 2 ;;
esac
label="${scale}x, $renderer renderer"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Prints the first line of file $1 once a background process has written it (up to 5 s), or nothing.
first_line() {
  local line=""
  for _ in $(seq 50); do
    line="$(head -n1 "$1" 2>/dev/null || true)"
    [ -n "$line" ] && break
    sleep 0.1
  done
  echo "$line"
}

# Starts Xvfb on a display number it picks itself (so runs never collide), large enough for the
# window at twice its design size, and exports DISPLAY. $1: a scratch directory.
start_xvfb() {
  local work="$1" display=""
  exec 3<> "$work/display"
  Xvfb -displayfd 3 -screen 0 1300x2100x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  display="$(first_line "$work/display")"
  [ -n "$display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$display"
}

# Prints the share of one core (per cent) process $1, all its threads, used over the next $2 s,
# and the seconds that really passed.
cpu_share() {
  local pid="$1" seconds="$2" ticks before after start end
  ticks="$(getconf CLK_TCK)"
  before="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  start="$(date +%s.%N)"
  sleep "$seconds"
  after="$(awk '{print $14 + $15}' "/proc/$pid/stat")"
  end="$(date +%s.%N)"
  awk -v t0="$before" -v t1="$after" -v hz="$ticks" -v s0="$start" -v s1="$end" \
    'BEGIN {printf "%.2f %% of a core over %.1f s\n", 100 * (t1 - t0) / hz / (s1 - s0), s1 - s0}'
}

# Starts the app with `app_args` and the arguments given after $1 and $2, lets it settle for $1
# seconds, then prints "$2, <label>: <its CPU share over `seconds`>" and kills it (a transfer in
# progress would keep it waiting on the way out). Its log stays in $work/app.log.
measure_app() {
  local settle="$1" what="$2" pid share
  shift 2
  SDL_AUDIODRIVER=dummy "$app" "${app_args[@]}" "$@" >"$work/app.log" 2>&1 &
  pid=$!
  sleep "$settle"
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "$what: the app ended early (its log below)"; cat "$work/app.log"; return 1
  fi
  share="$(cpu_share "$pid" "$seconds")"
  kill -KILL "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$what, $label: $share"
}

# A recitation in DATA_DIR/audio: one 440 Hz tone of SECONDS at RATE Hz, copied under the file
# name of surah 18's opening formula and of every ayah. Usage: tone_recitation DATA_DIR SECONDS RATE
tone_recitation() {
  local audio="$1/audio" tone="$work/tone.wav"
  mkdir -p "$audio"
  python3 - "$tone" "$2" "$3" <<'PY'
import math, struct, sys, wave
seconds, rate = float(sys.argv[2]), int(sys.argv[3])
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
    w.writeframes(b"".join(struct.pack("<h", int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                           for i in range(int(rate * seconds))))
PY
  lame --quiet "$tone" "$audio/001001.mp3"
  for ayah in $(seq 1 110); do cp "$audio/001001.mp3" "$audio/$(printf '018%03d' "$ayah").mp3"; done
}

# A script that opens the reading page and its recitation panel and presses play, in $work/play.script.
write_play_script() {
  printf 'wait 2\ntap Panel_2/Button_to_surah\nwait 1.5\ntap Panel_2/Image_4/Button_7\nwait 1\ntap Panel_4/Button_8\n' \
    >"$work/play.script"
}
