#!/usr/bin/env bash
# Builds an older commit's release programs (the installer, the demo product maker, the registry tool, the delta
# library) in a tree of its own, ${TMPDIR:-/tmp}/quenor-commit-<commit>, and prints that build's folder, for the
# benchmarks that compare builds (bench/first-install.sh). Built once: a second call only prints the folder.
# Usage: bench/build-commit.sh COMMIT
set -euo pipefail
cd "$(dirname "$0")/.."

commit=$(git rev-parse --short=12 "${1:?usage: bench/build-commit.sh COMMIT}^{commit}")
tree="${TMPDIR:-/tmp}/quenor-commit-$commit"
if [ ! -x "$tree/build/release/wizard/QuenorInstaller" ]; then
  rm -rf "$tree"
  mkdir -p "$tree"
  git archive "$commit" | tar -x -C "$tree"
  cmake -S "$tree" -B "$tree/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >&2
  cmake --build "$tree/build/release" --target QuenorInstaller DemoProduct machine-reg xdelta >&2
fi
echo "$tree/build/release"
