#!/usr/bin/env bash
# Every window of the program read as a screen reader reads it: through AT-SPI, on a D-Bus
# session bus and an accessibility bus of the test's own, under Xvfb, in English and in German.
# The walker fails for a focusable control without a role or a name, and for a window that is
# not in the tree at all.
# Usage: accessibility.sh WINDOWS_PROGRAM WALKER; exit 77 (skipped) without the tools.
set -euo pipefail
windows=$1 walker=$2
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3

skip() {
  echo "accessibility: skipped: $1 (scripts/ensure-deps test installs it)"
  exit 77
}
command -v Xvfb > /dev/null || skip "Xvfb is missing"
command -v dbus-daemon > /dev/null || skip "dbus-daemon is missing"
[ -x "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is missing"
"$python" -c 'import pyatspi' 2> /dev/null || skip "python3-pyatspi is missing"

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2> /dev/null || true; done
  wait 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Reads one line from descriptor $1 within 10 seconds into the variable named $2.
read_line() {
  local -n into=$2
  into=""
  for _ in $(seq 100); do
    read -r -t 0.1 -u "$1" into && return 0 || true
  done
  return 1
}

exec {xfd}<> <(:)
Xvfb -displayfd "$xfd" -screen 0 1600x1200x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
pids+=($!)
read_line "$xfd" display || { echo "accessibility: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=:$display QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work/runtime
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS
mkdir -m 700 "$work/runtime"

# A session bus of our own; the accessibility bus is started on it by its launcher.
exec {bfd}<> <(:)
dbus-daemon --session --nofork --print-address="$bfd" > "$work/dbus.log" 2>&1 &
pids+=($!)
read_line "$bfd" DBUS_SESSION_BUS_ADDRESS || { echo "accessibility: no session bus"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS
"$launcher" --launch-immediately > "$work/launcher.log" 2>&1 &
pids+=($!)
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

status=0
for language in en de; do
  exec {in}<> <(:)
  "$windows" --language "$language" < /proc/self/fd/"$in" > "$work/windows-$language.txt" \
    2> "$work/windows-$language.log" &
  program=$!
  pids+=($program)
  for _ in $(seq 100); do
    grep -qx ready "$work/windows-$language.txt" 2> /dev/null && break
    sleep 0.1
  done
  if ! grep -qx ready "$work/windows-$language.txt"; then
    echo "accessibility: the windows did not come up ($language)"
    cat "$work/windows-$language.log"
    exit 1
  fi
  sed '/^ready$/d' "$work/windows-$language.txt" > "$work/titles-$language.txt"
  timeout 90 "$python" "$walker" "$program" "$work/titles-$language.txt" "$language" ||
    status=1
  exec {in}>&-
  kill "$program" 2> /dev/null || true
  wait "$program" 2> /dev/null || true
done
exit $status
