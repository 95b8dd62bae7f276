#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. Without a display it
# starts the program on a virtual X display with a window manager and writes a
# screenshot instead; what it started there ends with the script, however it ends.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSRX_BUILD_TESTS=OFF -DSRX_BUILD_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target srx8t-settings

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/srx8t-settings
fi

echo "No display found: starting the program on a virtual X display."
shot="$(pwd)/build/screenshot.png"

# Every process started below goes to the front of this list; the clean-up ends them
# last started first. It also ends the last one started ($!), which a signal may catch
# before it is in the list.
started=""
work=""
cleanup() {
  local pid
  for pid in ${!:-} $started; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in ${!:-} $started; do
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
work="$(mktemp -d)"

# Polls Command until it succeeds, for at most Seconds; fails saying What did not come.
wait_for() {
  local what="$1" seconds="$2"
  shift 2
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      echo "run.sh: $what did not come within $seconds s" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Fails with a process's log when it has ended.
check_running() {
  if ! kill -0 "$1" 2>/dev/null; then
    echo "run.sh: $2 ended:" >&2
    cat "$3" >&2
    exit 1
  fi
}

exec 3< <(exec scripts/start-xvfb.sh 2>"$work/xvfb.log")
started="$! $started"
if ! read -r -t 30 number <&3; then
  echo "run.sh: Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
exec 3<&-
export DISPLAY=":$number"
unset WAYLAND_DISPLAY

openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
started="$wm $started"
# The window manager announces itself on the root window once it manages the display.
wm_ready() {
  check_running "$wm" openbox "$work/openbox.log"
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}
wait_for "the window manager" 30 wm_ready

# The pointer rests in a corner, away from the circles, which open a popup under it.
xdotool mousemove 1276 1020
QT_QPA_PLATFORM=xcb build/srx8t-settings >"$work/program.log" 2>&1 &
app=$!
started="$app $started"
# The help window opens by itself shortly after the main window.
help_shown() {
  check_running "$app" "the program" "$work/program.log"
  xdotool search --onlyvisible --pid "$app" --name '^Instructions for Settings utility$' >/dev/null 2>&1
}
wait_for "the program's help window" 30 help_shown

# The picture is taken once the screen has come to rest: two looks in a row the same.
last_look=""
at_rest() {
  local look
  look="$(import -window root ppm:- | md5sum)"
  if [ "$look" = "$last_look" ]; then return 0; fi
  last_look="$look"
  return 1
}
wait_for "a screen at rest" 10 at_rest || true
import -window root "$shot"
echo "Screenshot of the running program: $shot"
