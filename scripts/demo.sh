#!/usr/bin/env bash
# The installer's main job: an unattended installation from a demo payload and offline package folder
# into a scratch machine root.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

echo "The installer cannot install yet: its libraries are built, but the installer program, its step"
echo "sequences and the wizard that drive them are not."
exit 1
