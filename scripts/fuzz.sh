#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each of them for SECONDS (default 60), all at
# once, then prints a summary. Exits non-zero when a target found a fault; the input
# that shows it is kept in build/fuzz/artifacts/.
#
#   scripts/fuzz.sh        # one minute each
#   scripts/fuzz.sh 20     # a short bounded run, as in CI
#   scripts/fuzz.sh 3600   # a long run
#
# Each target starts from its seeds in fuzz/corpus/<target>/ and from what earlier runs
# found, kept in build/fuzz/corpus/<target>/; new inputs are written there only.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
if ! [[ $seconds =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: scripts/fuzz.sh [SECONDS]" >&2
  exit 2
fi
targets=(fuzz_keys fuzz_record_file fuzz_picture_file fuzz_key_decoder fuzz_psf_font
  fuzz_toml_source fuzz_data_round_trip)

scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

# The targets change their working directory, so every path given to libFuzzer is
# absolute.
root=$PWD
build=$root/build/fuzz
mkdir -p "$build/artifacts" "$build/logs"

# Readable stacks in the reports, where a symbolizer is installed.
for symbolizer in llvm-symbolizer-19 llvm-symbolizer; do
  if command -v "$symbolizer" >/dev/null; then
    export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v "$symbolizer")}
    break
  fi
done
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

declare -A pids
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  "$build/fuzz/$target" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$target-" >"$build/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

# The value of one of libFuzzer's closing statistics in a log.
final_stat() { sed -n "s/^stat::$2: *//p" "$1" | tail -1; }
# Where a log's report of a fault begins.
report_start='^==[0-9]+== ?ERROR|invariant broken|runtime error:|^ALARM'

failed=()
printf '\n%-18s %-7s %10s %8s %8s  %s\n' target result runs exec/s corpus log
for target in "${targets[@]}"; do
  status=0
  wait "${pids[$target]}" || status=$?
  log=$build/logs/$target.log
  result=ok
  if ((status != 0)); then
    result=FAILED
    failed+=("$target")
  fi
  printf '%-18s %-7s %10s %8s %8s  %s\n' "$target" "$result" \
    "$(final_stat "$log" number_of_executed_units)" "$(final_stat "$log" average_exec_per_sec)" \
    "$(find "$build/corpus/$target" -type f | wc -l)" "${log#"$root"/}"
done

for target in "${failed[@]}"; do
  log=$build/logs/$target.log
  echo
  echo "=== $target ==="
  grep -m1 -E -A40 "$report_start" "$log" || tail -40 "$log"
  grep -E 'Test unit written to' "$log" || true
done
exit $((${#failed[@]} > 0))
