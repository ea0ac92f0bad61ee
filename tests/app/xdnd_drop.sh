#!/usr/bin/env bash
# Files dragged from another program onto the compose window over X (XDND), as from a file
# manager: the drag source drags two files whose names hold blanks and non-ASCII letters onto
# the body; xdotool moves the pointer under Xvfb. Tarvo, stopped by SIGTERM, keeps what it
# holds in its autosave draft, whose attachments must be the two files, names and bytes.
# Usage: xdnd_drop.sh TARVO TARVO_CLI DRAG_SOURCE; exit 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
tarvo=$1 cli=$2 source=$3

for tool in Xvfb xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "xdnd_drop: skipped: $tool is missing (scripts/ensure-deps test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: Xvfb picks a free number and writes it.
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
display=""
for _ in $(seq 100); do
  read -r -t 0.1 -u "$fd" display && break || true
done
[ -n "$display" ] || { echo "xdnd_drop: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_DATA_HOME=$work/data TMPDIR=$work
unset WAYLAND_DISPLAY

# One line each, no line end: a text attachment goes out with CR LF line ends.
mkdir -p "$work/files"
first="$work/files/plan for monday.txt"
second="$work/files/Grüße aus Tromsø – 2.txt"
printf 'first file' > "$first"
printf 'zweite Datei, ø' > "$second"
printf '[settings]\r\nsmtp=127.0.0.1\r\nport=25\r\nemail=me@here.test\r\n' > "$work/tarvo.ini"

# Waits (bounded) for a window with this exact name and prints its id.
window_named() {
  for _ in $(seq 100); do
    if id=$(xdotool search --name "^$1\$" 2> /dev/null | head -n 1) && [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  echo "xdnd_drop: no window named $1" >&2
  return 1
}

"$tarvo" --config "$work/tarvo.ini" > "$work/tarvo.log" 2>&1 &
tarvo_pid=$!
pids+=($tarvo_pid)
compose=$(window_named Tarvo)
xdotool windowmove --sync "$compose" 300 0 windowsize --sync "$compose" 700 600

# Under the sanitizers, the X platform's D-Bus library leaves a block at exit that is not
# the helper's; its status must say only whether the drag ended in a drop.
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 \
  "$source" "$first" "$second" > "$work/source.log" 2>&1 &
source_pid=$!
pids+=($source_pid)
drag=$(window_named tarvo-drag-source)
xdotool windowmove --sync "$drag" 0 0
sleep 0.5

# Press on the source, move past the drag distance, then over the compose window's body in
# steps, so both sides see the pointer travel, and release there.
xdotool mousemove --sync 100 100 mousedown 1
for step in 120 160 300 450 600 650; do
  xdotool mousemove --sync "$step" 420
  sleep 0.15
done
sleep 0.3
xdotool mouseup 1

status=0
for _ in $(seq 100); do
  kill -0 "$source_pid" 2> /dev/null || break
  sleep 0.1
done
wait "$source_pid" || status=$?
if [ "$status" -ne 0 ]; then
  echo "xdnd_drop: the drag did not end in a drop ($(cat "$work/source.log"))"
  exit 1
fi

kill -TERM "$tarvo_pid"
wait "$tarvo_pid" || true
draft=$(find "$work/data" -name 'autosave-*.eml' | head -n 1)
if [ -z "$draft" ]; then
  echo "xdnd_drop: Tarvo kept no autosave draft: the drop attached nothing"
  cat "$work/tarvo.log"
  exit 1
fi
mkdir "$work/out"
"$cli" parse "$draft" --save-attachments "$work/out" > /dev/null
for file in "$first" "$second"; do
  kept="$work/out/$(basename "$file")"
  if ! cmp -s "$file" "$kept"; then
    echo "xdnd_drop: $(basename "$file") was not attached as it is; attached:"
    ls -la "$work/out"
    exit 1
  fi
done
echo "xdnd_drop: both files attached"
