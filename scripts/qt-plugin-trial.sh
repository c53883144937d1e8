#!/usr/bin/env bash
# Qt's loader against plugins planted in folders of the machine, with no shim in the installer: a qt.conf
# (Plugins = a host folder of planted plugins) and platforms\ and platformthemes\ folders holding planted
# plugins, beside the installed program (System\Installation) and, written by a watcher as soon as it appears,
# in the folder of the removal's copy in Temp; then the removal started from the installed program. The planted
# plugins are real Qt plugins of the keys Qt asks for (the offscreen platform and its theme) that leave a mark
# when they are loaded. One line per removal: whether the watcher planted in the copy's folder, the exit code,
# whether a planted plugin was loaded (none may be).
# Usage: scripts/qt-plugin-trial.sh [removals (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial qt "${2:-}"

mark="$scratch/loaded"
plugins="$scratch/plugins"

# A plugin of each kind, with the key the offscreen platform is asked by: Qt loads it (and its load leaves the
# mark) wherever it searches a folder holding it.
moc=$(find /usr/lib/qt6/libexec /usr/lib/qt6/bin -name moc -print -quit 2>/dev/null)
make_plugin() {  # <kind folder> <interface id>
  mkdir -p "$plugins/$1" "$scratch/src/$1"
  echo '{ "Keys": [ "offscreen" ] }' >"$scratch/src/$1/planted.json"
  cat >"$scratch/src/$1/planted.cpp" <<EOF
#include <QObject>
#include <cstdio>
class Planted : public QObject {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "$2" FILE "planted.json")
};
__attribute__((constructor)) static void loaded() {
  if (FILE* mark = std::fopen("$mark", "a")) std::fputs("planted $1 plugin loaded\n", mark), std::fclose(mark);
}
#include "planted.moc"
EOF
  (cd "$scratch/src/$1" && "$moc" planted.cpp -o planted.moc &&
    g++ -shared -fPIC -O1 -o "$plugins/$1/libplanted.so" planted.cpp $(pkg-config --cflags --libs Qt6Core))
}
make_plugin platforms org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3
make_plugin platformthemes org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1

# Plants the qt.conf and the plugin folders in a folder.
plant() {
  printf '[Paths]\nPrefix=%s\nPlugins=%s\n' "$plugins" "$plugins" >"$1/qt.conf"
  cp -r "$plugins/platforms" "$plugins/platformthemes" "$1/"
}
export -f plant
export plugins

# Plants in the copy's folder as soon as it appears; prints whether it did.
watcher='
import os, subprocess, sys, time
temp = sys.argv[1]
print("watching", flush=True)
end = time.time() + 60
while time.time() < end:
    names = [n for n in os.listdir(temp) if n.startswith("QuenorInstaller")] if os.path.isdir(temp) else []
    if names:
        subprocess.run(["bash", "-c", "plant \"$0\"", os.path.join(temp, names[0])])
        print("planted in the folder of the copy", flush=True)
        sys.exit(0)
print("never saw the folder of the copy", flush=True)
'

installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/.*-SelfRemove" >/dev/null; do sleep 0.1; done; }

loaded=0 planted_copies=0
trial_pose "plugins beside the program and its copy"
for run in $(seq 1 "$runs"); do
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
  "$scratch/product/build1/QuenorInstaller" -UI:None
  plant "$installation"
  id=$(installed_id)
  python3 -c "$watcher" "$temp" >"$scratch/watched" &
  watching=$!
  until grep -q watching "$scratch/watched"; do sleep 0.01; done
  removal=0
  "$installation/QuenorInstaller.exe" -Uninstall -UI:None "-UniqueID:$id" 2>"$scratch/stderr" || removal=$?
  wait_for_copies
  wait "$watching" || true
  did=$(sed -n 2p "$scratch/watched")
  posed=0 harmed=0
  case $did in planted*) planted_copies=$((planted_copies + 1)) posed=1 ;; esac
  verdict="no planted plugin loaded"
  if [ -s "$mark" ]; then
    verdict="LOADED: $(sort -u "$mark" | tr '\n' ' ')"
    loaded=$((loaded + 1)) harmed=1
  fi
  trial_run "plugins beside the program and its copy" "$posed" "$harmed"
  echo "removal $run: $did; exit $removal; $verdict"
  console_lines "$scratch/stderr"
done
echo "$runs removals with plugins planted beside the installed program, $planted_copies also in the copy's folder: $loaded loaded a planted plugin"
trial_end
