#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz/ and runs them all at once,
# each for the same fixed time on a processor of its own; fails when any of
# them finds a fault.
#   fuzz/run.sh [seconds per target (default 10)] [target ...]
# Targets: content file_store translation_table wav input_script road_data game_data static_cache data_files (all by default).
# What each run finds worth keeping goes to build-fuzz/corpus/<target>/ and is
# read again next time; a fault leaves its input in build-fuzz/faults/.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
SECONDS_EACH="${1:-10}"
shift || true
TARGETS=("$@")
[[ ${#TARGETS[@]} -eq 0 ]] && TARGETS=(content file_store translation_table wav input_script road_data game_data static_cache data_files)
BUILD="$ROOT/build-fuzz"

# Seeds: the shipped content where there is some, small samples otherwise.
seeds() {
  case "$1" in
    content) echo "$ROOT/content/Prefab $ROOT/content/Scenes $ROOT/fuzz/corpus/content" ;;
    translation_table) echo "$ROOT/content/Localization" ;;
    wav) echo "$ROOT/content/Sounds" ;;
    file_store | input_script | road_data | game_data | static_cache | data_files) echo "$ROOT/fuzz/corpus/$1" ;;
    *) echo "unknown fuzz target: $1" >&2; exit 2 ;;
  esac
}
for t in "${TARGETS[@]}"; do seeds "$t" >/dev/null; done

fuzz_configure_and_build "${TARGETS[@]/#/fuzz_}"

# The scratch files of the targets go to memory when it can.
if [[ -z "${TMPDIR:-}" && -w /dev/shm ]]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
mkdir -p "$BUILD/faults"
echo "== ${TARGETS[*]/#/fuzz_} at once, ${SECONDS_EACH}s each"
PIDS=()
for t in "${TARGETS[@]}"; do
  corpus="$BUILD/corpus/$t"
  mkdir -p "$corpus"
  dict=()
  [[ "$t" == content || "$t" == input_script || "$t" == road_data || "$t" == static_cache || "$t" == data_files ]] && dict=(-dict="$ROOT/fuzz/json.dict")
  # An input that runs for seconds is a hang, found like a crash.
  # shellcheck disable=SC2046
  "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_EACH" -timeout=20 -print_final_stats=1 "${dict[@]}" \
    -artifact_prefix="$BUILD/faults/$t-" "$corpus" $(seeds "$t") >"$BUILD/fuzz_$t.log" 2>&1 &
  PIDS+=("$!")
done
failed=()
for i in "${!TARGETS[@]}"; do
  t="${TARGETS[$i]}"
  log="$BUILD/fuzz_$t.log"
  status=0
  wait "${PIDS[$i]}" || status=$?
  echo "-- fuzz_$t"
  grep -E "^(Done|stat::number_of_executed_units)" "$log" || true
  if [[ $status -ne 0 ]]; then
    tail -n 80 "$log"
    echo "fuzz_$t found a fault (log: $log; its input is in $BUILD/faults/)"
    failed+=("$t")
  fi
done
[[ ${#failed[@]} -eq 0 ]] || exit 1
