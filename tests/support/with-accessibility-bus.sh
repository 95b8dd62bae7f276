#!/usr/bin/env bash
# Runs a test program with Qt's accessibility on, as on a desktop where a screen reader
# listens: on a private X display (Xvfb), in a private D-Bus session that carries the
# accessibility bus (at-spi-bus-launcher), with Qt's bridge switched on. Qt turns its
# accessibility on only on a platform that has such a bridge, and only then hands its
# events to an update handler; the headless platform has none.
#
#   tests/support/with-accessibility-bus.sh PROGRAM [ARGUMENTS...]
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
for tool in dbus-run-session "$launcher"; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "with-accessibility-bus.sh: $tool is missing (scripts/install-deps.sh installs it)" >&2
    exit 1
  fi
done

# The clean-up also ends the last process started ($!), which a signal may catch before
# it is recorded.
xvfb=""
work=""
cleanup() {
  local pid
  for pid in ${!:-} $xvfb; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT TERM
work="$(mktemp -d)"

# The display does not reset when its last client leaves (see start-xvfb.sh): the
# accessibility bus's launcher comes and goes on it first, and a reset would drop the
# test's connection as it is made.
exec 3< <(exec "$root/scripts/start-xvfb.sh" 2>"$work/xvfb.log")
xvfb=$!
if ! read -r -t 30 number <&3; then
  echo "with-accessibility-bus.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
exec 3<&-
DISPLAY=":$number"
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
