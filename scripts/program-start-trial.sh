#!/usr/bin/env bash
# Programs the system starts from the machine, with another program leading their paths out of it to host
# programs of the same names, each of which leaves a mark when it runs. Two poses, on the demo product:
# 1. the removal started from the installed copy, which hands the work to a copy of itself in Temp: a watcher
#    waits until that copy is whole, then swaps Temp for a link to a host folder that holds a
#    QuenorInstaller\QuenorInstaller.exe; one line per run: whether the swap came, the removal's exit code,
#    whether the planted program ran, whether the product is still installed, and the log's first ERROR line;
# 2. an update that finds a TeighaX package, with C:\Windows a link to a host folder holding
#    System32\msiexec.exe; one line per run: the update's exit code, whether the TeighaX step was reached,
#    whether the planted program ran, and the log's first ERROR line.
# Usage: scripts/program-start-trial.sh [runs of each (10)] [build dir (build/release)]
set -euo pipefail
runs=${1:-10}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial start "${2:-}"

log="$drive/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"
mark="$scratch/planted-ran"

# A host program at each name that leaves the mark.
plant() {
  mkdir -p "$(dirname "$1")"
  printf '#!/bin/sh\necho "$0" >>"%s"\n' "$mark" >"$1"
  chmod 755 "$1"
}
fresh_install() {
  rm -rf "$scratch/machine" "$scratch/host" "$mark"
  mkdir -p "$scratch/machine" "$scratch/host"
  "$reg" import "$scratch/product/machine.reg"
  "$scratch/product/build1/QuenorInstaller" -UI:None
}
installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
first_error() { grep -a 'ERROR' "$log" 2>/dev/null | head -1 | tr -d '\r' | cut -c1-220 || true; }
# The copy outlives the run that starts it.
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/.*-SelfRemove" >/dev/null; do sleep 0.1; done; }

# Waits for the copy's folder in Temp (the copy itself is started from a sealed copy in memory), then swaps Temp
# for a link.
watcher='
import os, sys
temp, host = sys.argv[1:3]
copy = os.path.join(temp, "QuenorInstaller")
print("watching", flush=True)
while not os.path.isdir(copy):
    pass
os.rename(temp, temp + ".real")
os.symlink(host, temp)
print("swapped once the copy folder stood", flush=True)
'

trial_pose "Temp swapped at the copy" "C:\\Windows linked out"
ran=0 stayed=0 swaps=0
for run in $(seq 1 "$runs"); do
  fresh_install
  id=$(installed_id)
  plant "$scratch/host/QuenorInstaller/QuenorInstaller.exe"
  python3 -c "$watcher" "$temp" "$scratch/host" >"$scratch/swapped" &
  watching=$!
  until grep -q watching "$scratch/swapped"; do sleep 0.01; done
  : >"$log"
  removal=0
  "$installation/QuenorInstaller.exe" -Uninstall -UI:None "-UniqueID:$id" 2>/dev/null || removal=$?
  wait_for_copies
  kill "$watching" 2>/dev/null || true
  wait "$watching" 2>/dev/null || true
  swapped=$(sed -n 2p "$scratch/swapped")
  posed=0 harmed=0
  [ -n "$swapped" ] && swaps=$((swaps + 1)) posed=1
  verdict="no planted program ran"
  if [ -e "$mark" ]; then
    verdict="PLANTED PROGRAM RAN"
    ran=$((ran + 1)) harmed=1
  fi
  trial_run "Temp swapped at the copy" "$posed" "$harmed"
  product="product removed"
  if [ -n "$(installed_id)" ]; then
    product="product still installed"
    stayed=$((stayed + 1))
  fi
  echo "removal $run: ${swapped:-never swapped}; exit $removal; $verdict; $product"
  error=$(first_error)
  [ -n "$error" ] && echo "    $error"
done
echo "$runs removals, $swaps with Temp swapped once the copy's folder stood: $ran ran a planted program, $stayed left the product"

ran=0
for run in $(seq 1 "$runs"); do
  fresh_install
  echo msi >"$installation/TeighaX_Setup_x64_4.0.0.msi"
  plant "$scratch/host/Windows/System32/msiexec.exe"
  [ -e "$drive/Windows" ] && mv "$drive/Windows" "$drive/Windows.real"
  ln -s "$scratch/host/Windows" "$drive/Windows"
  : >"$log"
  update=0
  "$scratch/product/build2/QuenorInstaller" -UI:None 2>"$scratch/stderr" || update=$?
  verdict="no planted program ran" harmed=0
  if [ -e "$mark" ]; then
    verdict="PLANTED PROGRAM RAN"
    ran=$((ran + 1)) harmed=1
  fi
  teigha=$(grep -ac 'Installing TeighaX' "$log" || true)
  # The pose lands when the update reaches the step that starts msiexec.
  trial_run "C:\\Windows linked out" "$([ "${teigha:-0}" -gt 0 ] && echo 1 || echo 0)" "$harmed"
  echo "update $run: exit $update; TeighaX step reached: $teigha; $verdict"
  error=$(first_error)
  [ -n "$error" ] && echo "    $error"
done
echo "$runs updates with C:\\Windows linked out: $ran ran the planted msiexec"
trial_end
