#!/usr/bin/env bash
# The installer's main job: an unattended installation from a demo payload and offline package folder
# into a scratch machine root. Prints the installed files, the build record and the Uninstall entry.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

scratch=$(mktemp -d /tmp/quenor-demo.XXXXXX)
export QUENOR_MACHINE_ROOT="$scratch/machine"
mkdir -p "$QUENOR_MACHINE_ROOT"

# The product's own installer extension goes into the payload when it has been built.
extension=()
library=$(find "$build" -name 'libQuenorStudio.so' -print -quit)
[ -n "$library" ] && extension=("-Extension:$library")
# The demo machine has .NET Framework 4.8 already, which the extension would otherwise install first.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Wow6432Node\\Microsoft\\NET Framework Setup\\NDP\\v4\\Full]\r\n"Install"=dword:00000001\r\n"Release"=dword:00080eb8\r\n' \
  > "$scratch/net48.reg"
"$build/platform/machine-reg/machine-reg" import "$scratch/net48.reg"

"$build/tools/demo-product/DemoProduct" "$scratch/product" "${extension[@]}"
echo
echo "== Installing $scratch/product/QuenorInstaller.exe"
"$scratch/product/QuenorInstaller.exe"

echo
echo "== Installed files"
(cd "$QUENOR_MACHINE_ROOT/drive_c" && find "Program Files/Quenor Studio" "Users/Public/Documents/Quenor Studio" \
  ProgramData/Quenor -type f 2>/dev/null | sort)
echo
echo "== Build record"
"$build/platform/machine-reg/machine-reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds'
echo "== Uninstall entry"
"$build/platform/machine-reg/machine-reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall'
if [ -n "$library" ]; then
  echo "== What the product's extension added: a document type, the URL protocols, Start-menu entries"
  "$build/platform/machine-reg/machine-reg" export 'HKEY_CLASSES_ROOT\.PcbDoc'
  "$build/platform/machine-reg/machine-reg" export 'HKEY_CLASSES_ROOT\QZV'
  (cd "$QUENOR_MACHINE_ROOT/drive_c" && find "ProgramData/Microsoft/Windows/Start Menu" -name '*.lnk' | sort)
  cat "$QUENOR_MACHINE_ROOT/drive_c/Program Files/Quenor Studio/System/PrefFolder.ini" 2>/dev/null || true
fi
echo "The machine root stays in $QUENOR_MACHINE_ROOT"
