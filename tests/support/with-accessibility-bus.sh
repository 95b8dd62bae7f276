#!/bin/sh
# Runs a test program with Qt's accessibility on, as on a desktop where a screen reader
# listens: on a private X display (Xvfb), in a private D-Bus session that carries the
# accessibility bus (at-spi-bus-launcher), with Qt's bridge switched on. Qt turns its
# accessibility on only on a platform that has such a bridge, and only then hands its
# events to an update handler; the headless platform has none.
#
#   tests/support/with-accessibility-bus.sh PROGRAM [ARGUMENTS...]
set -eu

launcher=/usr/libexec/at-spi-bus-launcher
for tool in Xvfb dbus-run-session "$launcher"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-accessibility-bus.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and writes its number once it takes clients. It
# must not reset when its last client leaves: the accessibility bus's launcher comes
# and goes on the display first, and a reset drops the test's connection as it is made.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
tries=0
while [ ! -s "$work/display" ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 400 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "with-accessibility-bus.sh: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(cat "$work/display")"
XDG_RUNTIME_DIR="$work"
export DISPLAY XDG_RUNTIME_DIR
unset WAYLAND_DISPLAY AT_SPI_BUS_ADDRESS

# Inside the session: the accessibility bus first, then the program on the X display.
status=0
dbus-run-session -- sh -c '
  "$0" --launch-immediately >/dev/null 2>&1 &
  bus=$!
  status=0
  QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@" || status=$?
  kill "$bus" 2>/dev/null
  wait "$bus" 2>/dev/null
  exit "$status"' "$launcher" "$@" || status=$?
exit "$status"
