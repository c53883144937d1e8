#!/usr/bin/env bash
# Builds an older commit's release programs (the installer, the demo product maker, the registry tool, the delta
# library) in a tree of its own, ${TMPDIR:-/tmp}/quenor-commit-<commit>-<compiler>, and prints that build's folder,
# for the benchmarks that compare builds (bench/first-install.sh). Built once: a second call only prints the folder.
# The compiler is the current release build's (build/release, as scripts/demo.sh makes it; clang 14 when installed):
# a commit from before the build chose clang would take the system's c++ (GCC 12), and a comparison would time the
# compilers as well.
# Usage: bench/build-commit.sh COMMIT
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --short=12 "${1:?usage: bench/build-commit.sh COMMIT}^{commit}")
compiler() { sed -n "s/^CMAKE_$1_COMPILER:[A-Z]*=//p" build/release/CMakeCache.txt 2>/dev/null; }
cc=$(compiler C) cxx=$(compiler CXX)
if [ -z "$cxx" ]; then
  cc=$(command -v clang-14 || command -v cc) cxx=$(command -v clang++-14 || command -v c++)
fi
tree="${TMPDIR:-/tmp}/quenor-commit-$commit-$(basename "$cxx")"
echo "build-commit: $commit built with $cxx" >&2
if [ ! -x "$tree/build/release/wizard/QuenorInstaller" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  git archive "$commit" | tar -x -C "$tree"
  cmake -S "$tree" -B "$tree/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF \
    "-DCMAKE_C_COMPILER=$cc" "-DCMAKE_CXX_COMPILER=$cxx" >&2
  cmake --build "$tree/build/release" --target QuenorInstaller DemoProduct machine-reg xdelta >&2
fi
echo "$tree/build/release"
