#!/usr/bin/env bash
# Times the whole unattended installation of the demo product's large variant (about 5,000 small and a
# few large files, some 200 MB): QuenorInstaller -UI:None from start to exit, beside "unzip -q" of the
# same packages and "cp -r" of the unpacked tree, on one line with the ratios. The unzip ratio is the
# target (at most 2.0); the cp ratio shows the distance to what copying the files costs at all.
# Usage: bench/run-install-bench.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" --target QuenorInstaller DemoProduct machine-reg

data=$(mktemp -d "${TMPDIR:-/tmp}/quenor-install-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT
"$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" --bench "$data/product" >/dev/null
export QUENOR_MACHINE_ROOT="$data/machine"
mkdir -p "$QUENOR_MACHINE_ROOT"
"$build/platform/machine-reg/machine-reg" import "$data/product/machine.reg"

seconds() { date +%s.%N; }
sync
start=$(seconds)
"$data/product/build1/QuenorInstaller" -UI:None 2>/dev/null
install=$(echo "$(seconds) - $start" | bc)

mkdir -p "$data/unzipped"
sync
start=$(seconds)
for package in "$data/product/build1/Quenor Cache"/*.cache; do unzip -q -o "$package" -d "$data/unzipped"; done
unzip_time=$(echo "$(seconds) - $start" | bc)

sync
start=$(seconds)
cp -r "$data/unzipped" "$data/copied"
cp_time=$(echo "$(seconds) - $start" | bc)

printf 'install %.2fs  unzip -q %.2fs  cp -r %.2fs  install/unzip %.2f  install/cp %.2f\n' \
  "$install" "$unzip_time" "$cp_time" "$(echo "$install / $unzip_time" | bc -l)" "$(echo "$install / $cp_time" | bc -l)"
