#!/usr/bin/env bash
# The installer's main job: the demo product's build 1 installed unattended into a scratch machine root,
# updated to build 2 through its delta patch, then removed, each time with QuenorInstaller -UI:None.
# Prints where things went and each run's exit code.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
reg="$build/platform/machine-reg/machine-reg"

scratch=$(mktemp -d /tmp/quenor-demo.XXXXXX)
export QUENOR_MACHINE_ROOT="$scratch/machine"
mkdir -p "$QUENOR_MACHINE_ROOT"

extension=()
library=$(find "$build/extension" -name 'libQuenorStudio.so' -print -quit 2>/dev/null || true)
[ -n "$library" ] && extension=(--extension "$library")
"$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" "${extension[@]}" "$scratch/product"
# The machine as the product's extension expects it (.NET Framework 4.8 present).
"$reg" import "$scratch/product/machine.reg"

log="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"
product='C:\Program Files\Quenor Studio'
product_host="$QUENOR_MACHINE_ROOT/drive_c/Program Files/Quenor Studio"

# Runs the installer and reports where things went; the exit code is printed, and a failure ends the demo.
run() {
  local title=$1
  shift
  echo
  echo "== $title: $*"
  local code=0
  "$@" || code=$?
  echo "-- Product folder: $product ($product_host)"
  if [ -d "$product_host" ]; then
    (cd "$product_host" && find . -type f | sed 's|^\./||' | sort)
  else
    echo "   (none)"
  fi
  echo "-- Log: $log"
  echo "-- Build record and Uninstall entry:"
  # A removal takes the builds key away with its last build.
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null || echo "   (no builds key)"
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
  echo "-- Exit code: $code"
  [ "$code" -eq 0 ] || exit "$code"
}

run "Installing build 1" "$scratch/product/build1/QuenorInstaller" -UI:None
id=$("$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' | sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1)
# The unattended installation finds build 1 in the target folder and becomes an update.
run "Updating to build 2 through the patch" "$scratch/product/build2/QuenorInstaller" -UI:None
grep -a "Patch found" "$log" | tail -1 | sed 's/^/   /'
run "Uninstalling" "$scratch/product/build2/QuenorInstaller" -Uninstall -UI:None "-UniqueID:$id"
echo
echo "The machine root stays in $QUENOR_MACHINE_ROOT"
