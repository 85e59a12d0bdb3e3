#!/usr/bin/env bash
# CPU of the app in a real window on a virtual X display (Xvfb) while the download overlay is up
# and its spinner turns: the share of one core the process (all its threads) used. The translation is asked of a server on 127.0.0.1
# that answers with a long body it sends 16 bytes a second, above the client's low-speed limit, so
# the overlay stays up (the download is never told as stalled).
# Usage: bench/app/overlay_cpu.sh [BUILD_DIR] [SECONDS] [RENDERER] [SCALE] (see window_cpu.sh)
set -euo pipefail
. "$(dirname "$0")/window_cpu.sh" "$@"

# The slow server, on a port it picks itself.
python3 -c '
import socket, threading, time
server = socket.socket()
server.bind(("127.0.0.1", 0))
server.listen(8)
print(server.getsockname()[1], flush=True)
def trickle(connection):
    try:
        connection.recv(65536)
        connection.sendall(b"HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n")
        while True:
            time.sleep(1)
            connection.sendall(b" " * 16)
    except OSError:
        pass
while True:
    threading.Thread(target=trickle, args=(server.accept()[0],), daemon=True).start()
' >"$work/port" &
pids+=($!)

start_xvfb "$work"
port="$(first_line "$work/port")"
[ -n "$port" ] || { echo "the server did not start" >&2; exit 1; }

# Reading page, settings, the chooser; a translation that is not there yet, and Yes to the
# question a tap on it asks.
cat > "$work/overlay.script" <<'EOF'
wait 2
tap Panel_2/Button_to_surah
wait 1
tap Panel_2/Image_4/Button_6
wait 1
tap Panel_2/Image_2_1_0/Button_15
wait 1
tap-text French - Muhammad Hamidullah
wait 0.5
tap-text Yes
wait 0.5
EOF

measure_app 9 "download overlay up" --lang en --data-dir "$work/data" --file-server "http://127.0.0.1:$port" \
  --script "$work/overlay.script"
