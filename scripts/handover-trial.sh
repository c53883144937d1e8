#!/usr/bin/env bash
# Another program's file at the name of the removal's copy of the program, while the copy runs: the removal
# started from the installed program hands its work to a copy of itself, started from a sealed copy in memory in a
# folder of its own in Temp (Temp\QuenorInstaller[N]); a watcher (no shim in the installer) waits for that folder,
# then keeps renaming a host program of its own to QuenorInstaller.exe there (pose "rename"), or a second name of a
# host program (pose "hard"), as fast as it can until the copy's folder goes (15 s at most). The planted program
# leaves a mark when it runs. One line per removal: how often the watcher renamed over the copy's name, the
# removal's exit code, whether the planted program ran (it never may), and whether the product was removed.
# Usage: scripts/handover-trial.sh [removals per pose (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial handover "${2:-}"

mark="$scratch/planted-ran"
planted="$scratch/host/planted.exe"

fresh_install() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
  "$scratch/product/build1/QuenorInstaller" -UI:None
}
installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/.*-SelfRemove" >/dev/null; do sleep 0.1; done; }

mkdir -p "$scratch/host"
printf '#!/bin/sh\necho "$0" >>"%s"\n' "$mark" >"$planted"
chmod 755 "$planted"

# Renames the planted program (a copy of it, or a second name of it) to the copy's name in its folder, over
# whatever stands there (the copy is started from a sealed copy in memory, and may have no file at that name),
# until the copy's folder goes; prints how often it did.
watcher='
import os, shutil, sys, time
temp, planted, how = sys.argv[1:4]
print("watching", flush=True)
renamed, folder, end = 0, None, time.time() + 15
while time.time() < end:
    if folder is None:
        names = [n for n in os.listdir(temp) if n.startswith("QuenorInstaller")] if os.path.isdir(temp) else []
        folder = os.path.join(temp, names[0]) if names else None
        continue
    copy = os.path.join(folder, "QuenorInstaller.exe")
    if not os.path.isdir(folder):
        break
    aside = os.path.join(folder, ".planted")
    try:
        if how == "hard":
            os.link(planted, aside)
        else:
            shutil.copyfile(planted, aside)
            os.chmod(aside, 0o755)
        os.rename(aside, copy)
        renamed += 1
    except OSError:
        pass
print(renamed, flush=True)
'

trial_pose rename hard
for how in rename hard; do
  ran=0 landed=0
  for run in $(seq 1 "$runs"); do
    fresh_install
    id=$(installed_id)
    python3 -c "$watcher" "$temp" "$planted" "$how" >"$scratch/watched" &
    watching=$!
    until grep -q watching "$scratch/watched"; do sleep 0.01; done
    removal=0
    "$installation/QuenorInstaller.exe" -Uninstall -UI:None "-UniqueID:$id" 2>"$scratch/stderr" || removal=$?
    wait_for_copies
    wait "$watching" || true
    renamed=$(sed -n 2p "$scratch/watched")
    posed=0 harmed=0
    [ "${renamed:-0}" -gt 0 ] && posed=1 landed=$((landed + 1))
    verdict="planted program never ran"
    if [ -e "$mark" ]; then
      verdict="PLANTED PROGRAM RAN"
      ran=$((ran + 1)) harmed=1
    fi
    trial_run "$how" "$posed" "$harmed"
    product="product removed"
    [ -n "$(installed_id)" ] && product="product still installed"
    echo "$how $run: renamed over the copy ${renamed:-0} times; exit $removal; $verdict; $product"
    console_lines "$scratch/stderr"
  done
  echo "$how: $runs removals, $landed with the copy renamed over: $ran ran the planted program"
done
trial_end
