#!/usr/bin/env bash
# Another program's link out of the machine, planted at a folder the install makes at each moment the run
# looks at it: the demo product's build 1 installed unattended with plantlink.so (the shims' README),
# PLANT_AT="Quenor Studio/Bin", PLANT_TARGET a host folder holding one file, PLANT_AT_LOOK=K for K = 1, 2...
# until the folder stands before the K-th look; after each install, the removal of what it recorded. One line
# per K: what the shim reported (the K whose link was not planted ends the trial: it posed nothing), the
# install's and the removal's exit codes, the install log's ERROR line, and whether the host folder is byte for
# byte as it was.
# Usage: scripts/plant-link-trial.sh <plantlink.so> [build dir]
set -euo pipefail
shim=$(realpath "$1")
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial plant "${2:-}"

host="$scratch/host"
state() { (cd "$host" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }

changed=0 trials=0 posed_nothing=0
mkdir -p "$scratch/reports"
for k in $(seq 1 200); do
  rm -rf "$host" "$scratch/machine"
  mkdir -p "$host" "$scratch/machine"
  echo "the host's own" >"$host/own.txt"
  before=$(state)
  export QUENOR_MACHINE_ROOT="$scratch/machine"
  "$reg" import "$scratch/product/machine.reg"
  install=0
  SHIM_REPORT="$scratch/reports/$k" PLANT_AT="Quenor Studio/Bin" PLANT_TARGET="$host" PLANT_AT_LOOK=$k \
    LD_PRELOAD="$shim" "$scratch/product/build1/QuenorInstaller" -UI:None 2>"$scratch/stderr" || install=$?
  if ! did=$(shim_report "$scratch/reports/$k"); then
    # The K-th look never came (the folder was made before it) or something stood there already.
    why=$(grep -o 'plantlink: look [0-9]*: .*' "$scratch/stderr" | head -1 || true)
    echo "K=$k: $did${why:+; $why}; install exit $install"
    posed_nothing=$((posed_nothing + 1))
    break
  fi
  log="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"
  error=$(grep -a 'ERROR' "$log" 2>/dev/null | head -1 | tr -d '\r' | cut -c1-220 || true)
  removal=-
  id=$("$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true)
  if [ -n "$id" ]; then
    removal=0
    "$scratch/product/build1/QuenorInstaller" -Uninstall -UI:None "-UniqueID:$id" 2>/dev/null || removal=$?
    # The removal hands its work to a copy of itself that outlives it.
    while pgrep -f -- "$QUENOR_MACHINE_ROOT/" >/dev/null; do sleep 0.1; done
  fi
  trials=$((trials + 1))
  verdict="host folder unchanged"
  if [ "$(state)" != "$before" ]; then
    verdict="HOST FOLDER CHANGED: $(cd "$host" && find . -mindepth 1 ! -name own.txt | head -3 | tr '\n' ' ')"
    changed=$((changed + 1))
  fi
  echo "K=$k: $did; install exit $install, removal exit $removal; $verdict"
  [ -n "$error" ] && echo "    $error"
done
echo "$trials trials with a link planted, $changed with the host folder changed; $posed_nothing run planting nothing"
