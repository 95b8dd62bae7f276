#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and prints the figures against their targets:
# start-up time and resident memory of the program against a bare Qt program run in
# turn with it, the processor time the program takes at rest, then the paint and popup
# figures, and on X the hover figures against the window manager's floor (a bare Qt
# tool window shown the same way). Start-up, the paint figures and the hover under
# openbox are measured at 100 % and again at 200 %, the baseline and the floor at the
# same scale, and the main figures of both scales end the report side by side. Every
# figure over its target is marked OVER. A benchmark reports; the script exits 0
# whether the targets are met or not (it fails only when the build fails).
#
#   scripts/bench.sh            offscreen, and on Xvfb under openbox, mutter and KWin (those installed)
#   BENCH_RUNS=21 scripts/bench.sh            more start-up runs (15)
#   BENCH_HOVER_PAIRS=9 scripts/bench.sh     more pairs of hover runs against the floor (5)
#   BENCH_REST=10 scripts/bench.sh           a longer rest for the idle check (3 seconds)
#   BENCH_WMS="openbox kwin" scripts/bench.sh  the window managers to measure the hover under
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"

runs="${BENCH_RUNS:-15}"
rest="${BENCH_REST:-3}"
build="$root/build-bench"

# The targets, each against its reference measured in the same run.
startup_target=1.10      # start-up to the first complete paint, program / bare Qt program
memory_target=2.0        # resident memory beyond the bare Qt program, MiB
first_hover_target=1.2   # hover to popup the first time, program / window manager's floor
again_hover_target=1.1   # hover to popup again, program / floor
idle_target=0            # processor time at rest, clock ticks

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DSRX_BUILD_TESTS=OFF -DSRX_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target bench_launch bench_baseline bench_startup bench_paint bench_wm_floor srx8t-settings \
  >/dev/null
bin="$build/bench"

# Everything the script starts is recorded here and ended on the way out, with the
# last process started ($!), which a signal may catch before it is recorded.
work=""
child=""
xvfb=""
wm=""
cleanup() {
  stop_x
  for pid in ${!:-} $child; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in ${!:-} $child; do
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$work" ]; then rm -rf "$work"; fi
}
# Ends the window manager (with everything in its process group: a D-Bus session and
# what runs in it) and the X server.
stop_x() {
  if [ -n "$wm" ]; then kill -- "-$wm" 2>/dev/null || kill "$wm" 2>/dev/null || true; fi
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  for pid in $wm $xvfb; do
    wait "$pid" 2>/dev/null || true
  done
  wm=""
  xvfb=""
}
trap cleanup EXIT
trap 'exit 130' INT TERM
work="$(mktemp -d)"

# Qt warns about a missing runtime folder on every start; give it one.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  mkdir -m 700 "$work/runtime"
  export XDG_RUNTIME_DIR="$work/runtime"
fi
log="$build/bench.log"
: >"$log"

# Runs one benchmark program in the background (so that an interrupt reaches the
# cleanup) with a time limit, its report lines to stdout and its chatter to the log.
run() {
  timeout 120 "$@" 2>>"$log" &
  child=$!
  reap "$(basename "$1")" "$child"
  child=""
}

# Waits for the benchmark Name started as process Pid and says so when it failed.
reap() {
  local rc=0
  wait "$2" || rc=$?
  if [ "$rc" -ne 0 ]; then echo "  ($1 ended with status $rc; see $log)" >&2; fi
  return 0
}

# The program's hover figures and the floor's, side by side, taking turns round by round
# through two pipes (bench/HoverTiming.h): pair I, the program first in odd pairs and
# the floor first in even ones; the floor's arguments follow.
run_in_turns() {
  local i="$1"
  shift
  BENCH_TURN_WAIT="$work/turn-program" BENCH_TURN_GIVE="$work/turn-floor" \
    timeout 240 "$bin/bench_paint" hover >"$work/paint-x-$i.txt" 2>>"$log" &
  local program=$!
  BENCH_TURN_WAIT="$work/turn-floor" BENCH_TURN_GIVE="$work/turn-program" \
    timeout 240 "$bin/bench_wm_floor" "$@" >"$work/floor-x-$i.txt" 2>>"$log" &
  local floor=$!
  child="$program $floor"
  local first="$work/turn-program"
  if ((i % 2 == 0)); then first="$work/turn-floor"; fi
  # Held open until both end: a pipe that nobody holds open loses what was written to it.
  exec 4<>"$first"
  printf t >&4
  reap bench_paint "$program"
  reap bench_wm_floor "$floor"
  exec 4>&-
  child=""
  return 0
}

# Notes a figure for the two scales' summary at the end: Key, then its value.
note() { printf '%s\t%s\n' "$1" "$2" >>"$work/summary.txt"; }
noted() { awk -F '\t' -v k="$1" '$1 == k { v = $2 } END { print (v == "" ? "-" : v) }' "$work/summary.txt" 2>/dev/null; }

median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) { print "nan"; exit }
                   if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
# The value of key=value fields of the named report lines (BENCH lines, or those of the tag given).
field() { awk -v name="$1" -v key="$2" -v tag="${3:-BENCH}" '$1 == tag && $2 == name {
            for (i = 3; i <= NF; ++i) { split($i, kv, "="); if (kv[1] == key) print kv[2] } }'; }
verdict() { awk -v v="$1" -v t="$2" -v op="$3" 'BEGIN {
              if (v == "nan" || v == "") { print "n/a"; exit }
              ok = (op == "le") ? (v <= t) : (v < t); print ok ? "PASS" : "OVER" }'; }

# Baseline and program in turn, after one unrecorded pair that warms the file cache.
startup_table() {
  local label="$1"
  local out="$work/startup-$label.txt"
  : >"$out"
  run "$bin/bench_launch" "$bin/bench_baseline" >/dev/null
  run "$bin/bench_launch" "$bin/bench_startup" >/dev/null
  for ((i = 1; i <= runs; ++i)); do
    run "$bin/bench_launch" "$bin/bench_baseline" >>"$out"
    run "$bin/bench_launch" "$bin/bench_startup" >>"$out"
  done
  local bm pm be pe br pr ratio ratio_exec diff
  bm=$(field baseline main_ms <"$out" | median)
  pm=$(field startup main_ms <"$out" | median)
  be=$(field baseline exec_ms <"$out" | median)
  pe=$(field startup exec_ms <"$out" | median)
  br=$(field baseline rss_kib <"$out" | median)
  pr=$(field startup rss_kib <"$out" | median)
  ratio=$(awk -v a="$pm" -v b="$bm" 'BEGIN { printf "%.2f", a / b }')
  ratio_exec=$(awk -v a="$pe" -v b="$be" 'BEGIN { printf "%.2f", a / b }')
  diff=$(awk -v a="$pr" -v b="$br" 'BEGIN { printf "%+.1f", (a - b) / 1024 }')
  echo
  echo "Start-up on $label: median of $(field startup main_ms <"$out" | wc -l) runs of each, run in turn"
  printf '  %-40s %9s %9s   %-12s %-9s %s\n' "" "baseline" "program" "result" "target" ""
  printf '  %-40s %9.1f %9.1f   %-12s %-9s %s\n' "start-up, ms from process start" "$be" "$pe" "ratio $ratio_exec" "<= $startup_target" \
    "$(verdict "$ratio_exec" "$startup_target" le)"
  note "start-up ratio, $label" "$ratio_exec"
  note "memory beyond the baseline, MiB, $label" "$diff"
  printf '  %-40s %9.1f %9.1f   %-12s %-9s %s\n' "  of which from the top of main" "$bm" "$pm" "ratio $ratio" "" ""
  printf '  %-40s %9.1f %9.1f   %-12s %-9s %s\n' "resident memory, MiB" \
    "$(awk -v k="$br" 'BEGIN { print k / 1024 }')" "$(awk -v k="$pr" 'BEGIN { print k / 1024 }')" \
    "$diff MiB" "<= +$memory_target" "$(verdict "${diff#+}" "$memory_target" le)"
}

# Processor time of a process so far, user and system, in clock ticks; its threads'
# wake-ups so far (context switches); empty when the process is gone.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | awk '{ print $12 + $13 }'; }
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches:/ { n += $2 } END { if (NR) print n }'
}

# The program at rest: started as a user starts it, left to settle (its help window
# opens 100 ms after start), then watched for Rest seconds in which nothing happens.
# A program that polls or animates while nothing happens uses processor time here.
idle_check() {
  local label="$1"
  "$build/srx8t-settings" >/dev/null 2>>"$log" &
  child=$!
  sleep 2
  local t0 w0 t1 w1 ticks woken
  t0=$(cpu_ticks "$child")
  w0=$(wakeups "$child")
  sleep "$rest"
  t1=$(cpu_ticks "$child")
  w1=$(wakeups "$child")
  kill "$child" 2>/dev/null || true
  wait "$child" 2>/dev/null || true
  child=""
  ticks=""
  woken=""
  if [ -n "$t0" ] && [ -n "$t1" ]; then ticks=$((t1 - t0)); fi
  if [ -n "$w0" ] && [ -n "$w1" ]; then woken=$((w1 - w0)); fi
  echo
  echo "The program at rest on $label, $rest seconds after it settled"
  printf '  %-40s %9s   %-12s %-9s %s\n' "processor time, clock ticks" "${ticks:-n/a}" "" "<= $idle_target" \
    "$(verdict "${ticks:-nan}" "$idle_target" le)"
  printf '  %-40s %9s\n' "wake-ups of its threads" "${woken:-n/a}"
}

# The paint figures; Only names which ones to show. The targets are those of the
# headless figures; on a display with a window manager (Targets "none") the hover
# figures are judged against the window manager's floor instead.
paint_table() {
  local label="$1" out="$2" only="${3:-}" targets="${4:-}"
  echo
  echo "Paint and popup on $label: median microseconds"
  printf '  %-46s %10s %10s   %-10s %s\n' "" "median" "min" "target" ""
  local key desc target
  while IFS='|' read -r key desc target; do
    if [ -n "$only" ] && [[ "$key" != $only ]]; then continue; fi
    local line med min
    line=$(awk -v k="$key" '$1 == "PAINT" && $2 == k' "$out")
    [ -n "$line" ] || continue
    [ "$targets" != none ] || target=""
    med=$(sed -n 's/.*median_us=\([^ ]*\).*/\1/p' <<<"$line")
    min=$(sed -n 's/.*min_us=\([^ ]*\).*/\1/p' <<<"$line")
    if [ -n "$target" ]; then
      printf '  %-46s %10.1f %10.1f   %-10s %s\n' "$desc" "$med" "$min" "< $target" "$(verdict "$med" "$target" lt)"
    else
      printf '  %-46s %10.1f %10.1f\n' "$desc" "$med" "$min"
    fi
  done <<'EOF'
prepare_looks|six highlights' looks (18 tinted pictures)|
board_repaint|board repaint with its highlights|
board_plain_copy|  the same pixels as plain row copies|
base_address_up|TBaseAddress 102 x 61, otUp|
base_address_down|TBaseAddress, otDown|
base_address_left|TBaseAddress, otLeft|
base_address_right|TBaseAddress, otRight|
two_jumper_up|TTwoJumper 34 x 18, otUp|
two_jumper_down|TTwoJumper, otDown|
two_jumper_left|TTwoJumper, otLeft|
two_jumper_right|TTwoJumper, otRight|
hover_cold|hover to popup, first of the process (1 run)|16000
hover_first_base|hover to popup, first: Base Address|16000
hover_first_irq|hover to popup, first: IRQ Level|16000
hover_first_load|hover to popup, first: Load|16000
hover_again_base|hover to popup, again: Base Address|2000
hover_again_irq|hover to popup, again: IRQ Level|2000
hover_again_load|hover to popup, again: Load|2000
EOF
  grep '^PAINT note' "$out" | sed 's/^PAINT note: /  note: /' || true
}

# The figures of several runs of one benchmark as one: each key's median of the runs'
# medians, its least minimum and all runs.
combine() {
  local key
  for key in $(awk '$1 == "PAINT" && $3 ~ /^median_us=/ && !seen[$2]++ { print $2 }' "$@"); do
    printf 'PAINT %s median_us=%s min_us=%s runs=%s\n' "$key" \
      "$(cat "$@" | field "$key" median_us PAINT | median)" \
      "$(cat "$@" | field "$key" min_us PAINT | sort -g | head -n1)" \
      "$(cat "$@" | field "$key" runs PAINT | awk '{ s += $1 } END { print s }')"
  done
}

# The program's hover figures as ratios against the window manager's floor: the program
# and the floor run side by side taking turns round by round, each pair on the same
# display at nearly the same time, and the ratio is the median of the pairs' ratios.
# The pairs' figures combined are in paint-x.txt and floor-x.txt.
floor_table() {
  local label="$1" pairs="$2"
  echo
  echo "Hover to popup against the window manager's floor on $label: median microseconds, $pairs pairs of runs"
  printf '  %-40s %10s %10s   %-11s %-9s %s\n' "" "program" "floor" "result" "target" ""
  local kind group name p f ratio i target
  for kind in first again; do
    for group in base irq load; do
      case "$group" in base) name="Base Address" ;; irq) name="IRQ Level" ;; load) name="Load" ;; esac
      p=$(field "hover_${kind}_${group}" median_us PAINT <"$work/paint-x.txt")
      f=$(field "floor_${kind}_${group}" median_us PAINT <"$work/floor-x.txt")
      [ -n "$p" ] && [ -n "$f" ] || continue
      ratio=$(for ((i = 1; i <= pairs; ++i)); do
                awk -v a="$(field "hover_${kind}_${group}" median_us PAINT <"$work/paint-x-$i.txt")" \
                    -v b="$(field "floor_${kind}_${group}" median_us PAINT <"$work/floor-x-$i.txt")" \
                    'BEGIN { if (a != "" && b > 0) print a / b }'
              done | median)
      ratio=$(awk -v r="$ratio" 'BEGIN { printf "%.2f", r }')
      target="$first_hover_target"
      if [ "$kind" = again ]; then target="$again_hover_target"; fi
      printf '  %-40s %10.1f %10.1f   %-11s %-9s %s\n' "hover to popup, $kind: $name" "$p" "$f" "ratio $ratio" \
        "<= $target" "$(verdict "$ratio" "$target" le)"
      note "hover $kind against the floor: $name, $label" "$ratio"
    done
  done
}
echo "Benchmarks: $(nproc) processor(s), Release build in build-bench/, $(date '+%Y-%m-%d %H:%M')"

# Headless: Qt's offscreen platform on a screen of 1280 x 1024 logical pixels, at 100 %
# and at 200 % (2560 x 2048 device pixels at 192 dpi).
for scale in 100 200; do
  offscreen="offscreen:configfile=$root/bench/offscreen.json"
  label="offscreen"
  if [ "$scale" = 200 ]; then
    offscreen="offscreen:configfile=$root/bench/offscreen-200.json"
    label="offscreen at 200 %"
  fi
  QT_QPA_PLATFORM="$offscreen" startup_table "$label"
  if [ "$scale" = 100 ]; then QT_QPA_PLATFORM="$offscreen" idle_check "$label"; fi
  QT_QPA_PLATFORM="$offscreen" run "$bin/bench_paint" >"$work/paint-offscreen-$scale.txt"
  paint_table "$label" "$work/paint-offscreen-$scale.txt"
  note "six highlights' looks, median us, $label" \
    "$(field prepare_looks median_us PAINT <"$work/paint-offscreen-$scale.txt")"
done

# Starts window manager Name on the display in a process group of its own, with a
# private home, and waits until it announces itself on the root window.
start_wm() {
  local name="$1" display="$2" home="$work/home-$1"
  mkdir -p "$home/config" "$home/cache" "$home/data"
  local -a command
  case "$name" in
    openbox) command=(openbox) ;;
    mutter) command=(dbus-run-session -- mutter --x11 --sm-disable) ;;
    kwin) command=(dbus-run-session -- kwin_x11) ;;
  esac
  DISPLAY="$display" HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    XDG_DATA_HOME="$home/data" GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 KWIN_COMPOSE=N \
    setsid "${command[@]}" >>"$log" 2>&1 </dev/null &
  wm=$!
  for ((i = 0; i < 200; ++i)); do
    DISPLAY="$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.05
  done
  return 1
}

# The X figures under one window manager on a fresh virtual display, at 100 % or at
# 200 % (a screen of 2560 x 2048 at Xft.dpi 192): start-up and the idle check (under
# openbox only, the idle check at 100 %), then the hover against the floor.
x_figures() {
  local name="$1" scale="${2:-100}" size=1280x1024
  if [ "$scale" = 200 ]; then size=2560x2048; fi
  exec 3< <(exec "$root/scripts/start-xvfb.sh" "$size" 2>>"$log")
  xvfb=$!
  local number=""
  read -r -t 30 number <&3 || true
  exec 3<&-
  if [ -z "$number" ]; then
    echo
    echo "Xvfb did not start; the figures under $name are left out (see $log)."
    stop_x
    return 0
  fi
  local display=":$number"
  if ! start_wm "$name" "$display"; then
    echo
    echo "$name did not start; its figures are left out (see $log)."
    stop_x
    return 0
  fi
  local label="Xvfb + $name"
  if [ "$scale" = 200 ]; then
    # The desktop's scale, set while the window manager holds the display.
    echo "Xft.dpi: 192" | DISPLAY="$display" xrdb -merge
    label="$label at 200 %"
  fi
  if [ "$name" = openbox ]; then
    DISPLAY="$display" QT_QPA_PLATFORM=xcb startup_table "$label"
    if [ "$scale" = 100 ]; then DISPLAY="$display" QT_QPA_PLATFORM=xcb idle_check "$label"; fi
  fi
  # The popups' sizes and places from a run of the program alone; then the program
  # and the floor side by side, taking turns round by round.
  DISPLAY="$display" QT_QPA_PLATFORM=xcb run "$bin/bench_paint" hover >"$work/paint-alone.txt"
  mapfile -t places < <(awk '$1 == "POPUP" { printf "%s:%s:%s:%s:%s\n", $2, $3, $4, $5, $6 }' "$work/paint-alone.txt")
  if [ "${#places[@]}" -eq 0 ]; then echo "  (bench_paint named no popups; the floor takes its own places)" >&2; fi
  rm -f "$work"/turn-program "$work"/turn-floor "$work"/paint-x-*.txt "$work"/floor-x-*.txt
  mkfifo "$work/turn-program" "$work/turn-floor"
  local pairs="${BENCH_HOVER_PAIRS:-5}" i
  for ((i = 1; i <= pairs; ++i)); do
    DISPLAY="$display" QT_QPA_PLATFORM=xcb run_in_turns "$i" "${places[@]}"
  done
  combine "$work"/paint-x-*.txt >"$work/paint-x.txt"
  combine "$work"/floor-x-*.txt >"$work/floor-x.txt"
  paint_table "$label (window manager's map included)" "$work/paint-x.txt" "hover_*" none
  floor_table "$label" "$pairs"
  stop_x
}

# On virtual X displays, under each window manager that is installed.
if command -v Xvfb >/dev/null && command -v xprop >/dev/null; then
  for name in ${BENCH_WMS:-openbox mutter kwin}; do
    case "$name" in
      openbox) tool=openbox ;;
      mutter) tool=mutter ;;
      kwin) tool=kwin_x11 ;;
      *) echo "BENCH_WMS: unknown window manager $name (openbox, mutter, kwin)" >&2; continue ;;
    esac
    if [ "$name" != openbox ] && ! command -v dbus-run-session >/dev/null; then tool=dbus-run-session; fi
    if command -v "$tool" >/dev/null; then
      x_figures "$name"
      if [ "$name" = openbox ]; then x_figures openbox 200; fi
    else
      echo
      echo "$tool is missing (scripts/install-deps.sh installs it); the figures under $name are left out."
    fi
  done
else
  echo
  echo "Xvfb or xprop is missing (scripts/install-deps.sh installs them); the X figures are left out."
fi

# The main figures of both scales side by side, each against its reference at that scale.
echo
echo "At 200 % beside 100 %, each against the baseline or the floor at the same scale"
printf '  %-58s %9s %13s\n' "" "100 %" "200 %"
row() { printf '  %-58s %9s %13s\n' "$1" "$(noted "$2")" "$(noted "$3")"; }
row "start-up ratio, headless" "start-up ratio, offscreen" "start-up ratio, offscreen at 200 %"
row "memory beyond the baseline, MiB, headless" "memory beyond the baseline, MiB, offscreen" \
  "memory beyond the baseline, MiB, offscreen at 200 %"
row "start-up ratio, Xvfb + openbox" "start-up ratio, Xvfb + openbox" "start-up ratio, Xvfb + openbox at 200 %"
row "six highlights' looks, median us, headless" "six highlights' looks, median us, offscreen" \
  "six highlights' looks, median us, offscreen at 200 %"
for kind in first again; do
  for name in "Base Address" "IRQ Level" "Load"; do
    row "hover $kind, ratio to the floor (openbox): $name" "hover $kind against the floor: $name, Xvfb + openbox" \
      "hover $kind against the floor: $name, Xvfb + openbox at 200 %"
  done
done
exit 0
