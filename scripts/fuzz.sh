#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and gives each a timed run.
# Any crash, sanitizer report or broken check fails the script; libFuzzer then saves
# the input that caused it in build-fuzz/fuzz/ and prints its path.
#
#   scripts/fuzz.sh                   20 seconds for each target
#   FUZZ_SECONDS=600 scripts/fuzz.sh  longer runs
#
# Each target keeps the inputs it found in build-fuzz/fuzz/corpus/<target>/, so that a
# later run starts from them. Without clang the script says so and does nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null; then
  echo "clang++ is not installed: the fuzz targets are not built (scripts/install-deps.sh installs clang)."
  exit 0
fi

seconds="${FUZZ_SECONDS:-20}"
build=build-fuzz
cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSRX_BUILD_FUZZ=ON -DSRX_BUILD_TESTS=OFF -DSRX_BUILD_BENCH=OFF >/dev/null
# Each target with the longest input it is given, in bytes.
declare -A max_len=([rtf_reader_fuzz]=4096 [base_address_fuzz]=512)
cmake --build "$build" -j"$(nproc)" --target "${!max_len[@]}" >/dev/null

for target in rtf_reader_fuzz base_address_fuzz; do
  dir="$build/fuzz"
  mkdir -p "$dir/corpus/$target"
  log="$dir/$target.log"
  echo "Fuzzing $target for $seconds s"
  if ! (cd "$dir" && "./$target" -max_total_time="$seconds" -max_len="${max_len[$target]}" -print_final_stats=1 \
          "corpus/$target" >"$target.log" 2>&1); then
    tail -n 60 "$log"
    echo "$target failed; its whole output is in $log" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done ' "$log" | sed 's/^/  /'
done
