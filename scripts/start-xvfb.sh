#!/bin/sh
# Starts a virtual X display and prints its number on standard output once it takes
# clients. The script becomes that X server (Xvfb), so the process its caller started
# is the server, to be ended with a signal; its messages go to standard error.
#
#   scripts/start-xvfb.sh [WIDTHxHEIGHT] [:NUMBER]
#
# The screen is 24-bit, 1280x1024 unless given. Without a number the server takes the
# first free one; with a number that is taken it ends without printing anything. It
# listens on no network port and does not reset when its last client leaves: a reset
# drops a client that connects at that moment and forgets what the root window holds.
#
# A caller reads the one line, with a time limit of its own, for instance in bash:
#   exec 3< <(exec scripts/start-xvfb.sh 2>xvfb.log); xvfb=$!
#   read -r -t 30 number <&3 && DISPLAY=":$number"
set -eu

size=1280x1024
display=""
for arg in "$@"; do
  case "$arg" in
    :[0-9]*) display="$arg" ;;
    [0-9]*x[0-9]*) size="$arg" ;;
    *)
      echo "usage: $0 [WIDTHxHEIGHT] [:NUMBER]" >&2
      exit 2
      ;;
  esac
done

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "start-xvfb.sh: Xvfb is missing (scripts/install-deps.sh installs it)" >&2
  exit 1
fi

# -displayfd 1: the server writes its display number to standard output when ready.
# shellcheck disable=SC2086 # no number given: no argument
exec Xvfb $display -displayfd 1 -screen 0 "${size}x24" -nolisten tcp -noreset
