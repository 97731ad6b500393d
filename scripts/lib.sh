#!/usr/bin/env bash
# Shared by scripts/play and scripts/test: package install, configure and build.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
JOBS="${JOBS:-$(nproc 2>/dev/null || echo 4)}"
# Links at once: a link takes about 2 GB (more under the sanitizers), and
# several beside the compilers have run a 24 GB machine out of memory.
LINKS="${LINKS:-$(awk '/MemTotal/ { n = int($2 / 1024 / 1024 / 8); print (n < 1 ? 1 : n) }' /proc/meminfo)}"

missing_packages() {
  local pkg
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      printf '%s\n' "$pkg"
    fi
  done < "$ROOT/scripts/packages.txt"
}

ensure_packages() {
  local missing
  missing="$(missing_packages | tr '\n' ' ')"
  [[ -z "${missing// }" ]] && return 0
  if [[ "$(id -u)" -eq 0 ]]; then
    echo "Installing missing packages: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    # shellcheck disable=SC2086
    apt-get install -y -qq --no-install-recommends $missing
  else
    echo "These packages are missing. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# configure <build dir> [extra cmake args...], with the link pool.
configure() {
  local dir="$1"; shift
  cmake -S "$ROOT" -B "$ROOT/$dir" -G Ninja -DCMAKE_JOB_POOLS="link=$LINKS" -DCMAKE_JOB_POOL_LINK=link "$@" >/dev/null
}

# configure_and_build <build dir> [extra cmake args...]
# What the build prints is kept in <build dir>/build.log too.
configure_and_build() {
  local dir="$1"
  configure "$@"
  cmake --build "$ROOT/$dir" -j "$JOBS" 2>&1 | tee "$ROOT/$dir/build.log"
}

# fuzz_configure_and_build [target ...]: the fuzz targets (all by default) in
# build-fuzz/, with clang; only they and what they link are built.
fuzz_configure_and_build() {
  # Line tables only: a fault's stack still names file and line.
  configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO='-O2 -g1 -DNDEBUG' \
    -DCMAKE_CXX_COMPILER=clang++ -DQUINDLE_FUZZ=ON
  cmake --build "$ROOT/build-fuzz" -j "$JOBS" --target "${@:-fuzz}"
}

# fail_on_warnings <build dir>: a compiler warning in the last build fails the
# run (the build is meant to print none; compiler-cache hits print theirs again).
fail_on_warnings() {
  local log="$ROOT/$1/build.log"
  if grep -q "warning:" "$log"; then
    echo "The build printed compiler warnings; it must print none:"
    grep "warning:" "$log"
    exit 1
  fi
}
