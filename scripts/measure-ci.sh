#!/usr/bin/env bash
# Times the CI run (.ci/run's steps, the package install aside) on a fresh clone of HEAD with an empty compiler
# cache, pinned to the given cores, and prints each part's wall-clock and CPU minutes.
# Usage: scripts/measure-ci.sh [CORES] [DIR] (default cores 0,1; DIR, default a new folder under /tmp, is removed
# first). Packages must be installed.
set -euo pipefail
cd "$(dirname "$0")/.."

cores=${1:-0,1}
dir=${2:-$(mktemp -d /tmp/measure-ci.XXXXXX)}
rm -rf "$dir" && mkdir -p "$dir"
git clone -q . "$dir/src"
jobs=$(taskset -c "$cores" nproc)
report="$dir/report.txt"

# Each step runs as its own child so that /usr/bin/time counts the CPU of everything it started.
step() {
  local name=$1
  shift
  /usr/bin/time -f "$name %e %U %S" -a -o "$report" taskset -c "$cores" env CI=true CCACHE_DIR="$dir/ccache" \
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 bash -c "cd '$dir/src' && $*" >"$dir/$name.log" 2>&1
}

flags="-G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1"
flags+=" -DQUENOR_SANITIZE=ON -DQUENOR_TESTS=ON"
status=0
step checks "bash scripts/check-file-road.sh && bash scripts/check-layers.sh" || status=1
step build "cmake -S . -B build/asan $flags >/dev/null && cmake --build build/asan -j $jobs \
  && bash scripts/check-symbols.sh build/asan && bash scripts/check-layers.sh --built build/asan" || status=1
step tests "ctest --test-dir build/asan -j $jobs --output-on-failure --timeout 1500" || status=1
step fuzz "JOBS=$jobs bash fuzz/run.sh 5" || status=1

awk '{ wall += $2; cpu += $3 + $4
       printf "%-6s %6.1f min wall %7.1f CPU-min\n", $1, $2 / 60, ($3 + $4) / 60 }
     END { printf "all    %6.1f min wall %7.1f CPU-min\n", wall / 60, cpu / 60 }' "$report"
echo "logs in $dir"
exit $status
