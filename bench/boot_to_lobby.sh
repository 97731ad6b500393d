#!/bin/sh
# Times the headless boot to the lobby end to end: several runs of
# `quindle --headless` (first scene, loading scene, lobby; 600 frames), each
# on a fresh data folder as at a first launch, then as many on the data the
# first run left (a later launch). Checks that every run ended in the lobby.
#
# Usage: bench/boot_to_lobby.sh [build folder] [runs]   (default: build 10)
set -eu
build=${1:-build}
runs=${2:-10}
exe="$build/quindle"
[ -x "$exe" ] || { echo "no $exe; build first" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the seconds one run took; fails unless it reached the lobby.
one() {
  start=$(date +%s.%N)
  summary=$("$exe" --headless --data-dir "$1" 2>/dev/null | tail -n 1)
  end=$(date +%s.%N)
  case "$summary" in
    *scene=Lobby*) ;;
    *) echo "run did not reach the lobby: $summary" >&2; exit 1 ;;
  esac
  echo "$start $end" | awk '{ printf "%.4f\n", $2 - $1 }'
}

report() {
  awk -v what="$1" '{ s += $1; if (NR == 1 || $1 < lo) lo = $1; if ($1 > hi) hi = $1 }
    END { printf "%-14s runs %d  mean %.3f s  min %.3f s  max %.3f s\n", what, NR, s / NR, lo, hi }'
}

# Runs `runs` times on the folders "$1"0, "$1"1, ... (or all on "$1" with
# "kept") and reports the times under the label $2.
series() {
  : >"$work/times.txt"
  i=0
  while [ "$i" -lt "$runs" ]; do
    if [ "${3:-}" = kept ]; then dir="$1"; else dir="$1$i"; fi
    one "$dir" >>"$work/times.txt"
    i=$((i + 1))
  done
  report "$2" <"$work/times.txt"
}

series "$work/first" "first launch"
one "$work/kept" >/dev/null
series "$work/kept" "later launch" kept
