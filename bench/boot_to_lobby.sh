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

i=0
while [ "$i" -lt "$runs" ]; do
  one "$work/first$i" >>"$work/first.txt"
  i=$((i + 1))
done
report "first launch" <"$work/first.txt"

one "$work/kept" >/dev/null
i=0
while [ "$i" -lt "$runs" ]; do
  one "$work/kept" >>"$work/later.txt"
  i=$((i + 1))
done
report "later launch" <"$work/later.txt"
