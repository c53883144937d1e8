#!/usr/bin/env bash
# Another program swaps Temp while a run unpacks: the demo product's build 1 installed unattended while a
# watcher waits for the run to mark its folder in Temp, then puts a folder of that name into a host folder,
# holding files of the payload's names (a description that installs the product elsewhere among them), and
# swaps Temp for a link to the host folder. One line per run: whether the swap came before the description was
# unpacked, the install's exit code, whether the host folder is byte for byte as the watcher left it, whether
# the run read a planted file (the planted description's product folder made, or the run's error at a planted
# file's name), and the install log's ERROR line.
# Usage: scripts/swap-temp-trial.sh [runs (10)] [build dir (build/release)]
set -euo pipefail
runs=${1:-10}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial swap "${2:-}"

# The payload's files, taken from an install with nothing swapped: its description installs into
# "Quenor Studio"; the planted one into "Planted Studio".
export QUENOR_MACHINE_ROOT="$scratch/machine"
mkdir -p "$QUENOR_MACHINE_ROOT"
"$reg" import "$scratch/product/machine.reg"
"$scratch/product/build1/QuenorInstaller" -UI:None
installed="$QUENOR_MACHINE_ROOT/drive_c/Program Files/Quenor Studio"
mkdir -p "$scratch/planted/Theme"
sed 's/Quenor Studio/Planted Studio/g' "$installed/System/Installation/Installation.Release" \
  >"$scratch/planted/Installation.Release"
grep -q 'Planted Studio' "$scratch/planted/Installation.Release"
planted_names=(xdelta.dll QuenorStudio.dll Theme/Theme.ini Theme/Form_InstallManager.layout)
for name in "${planted_names[@]}"; do
  echo "planted" >"$scratch/planted/$name"
done

# Waits for the run's marked folder, plants, swaps; prints the host folder's state as it left it.
watcher='
import glob, os, shutil, sys
temp, host, planted = sys.argv[1:4]
print("watching", flush=True)
while True:
    marked = glob.glob(os.path.join(temp, "{*}.ai", ".quenor-run"))
    if marked:
        break
folder = os.path.basename(os.path.dirname(marked[0]))
shutil.copytree(planted, os.path.join(host, folder))
os.rename(temp, temp + ".real")
os.symlink(host, temp)
unpacked = os.path.exists(os.path.join(temp + ".real", folder, "Installation.Release"))
print(folder, "after its description was unpacked" if unpacked else "before its description was unpacked", flush=True)
'
# What a folder holds, each entry's kind, mode and size and each file's digest.
state() { (cd "$1" && find . -mindepth 1 -printf '%p %y %m %s\n' | sort && find . -type f -exec sha256sum {} + | sort); }

mkdir -p "$scratch/template"
echo "the host's own" >"$scratch/template/own.txt"
changed=0 read=0
trial_pose "Temp swapped"
for run in $(seq 1 "$runs"); do
  rm -rf "$scratch/machine" "$scratch/host" "$scratch/expected"
  mkdir -p "$scratch/machine"
  cp -a "$scratch/template" "$scratch/host"
  "$reg" import "$scratch/product/machine.reg"
  temp="$QUENOR_MACHINE_ROOT/drive_c/Users/User/AppData/Local/Temp"
  python3 -c "$watcher" "$temp" "$scratch/host" "$scratch/planted" >"$scratch/swapped" &
  watching=$!
  until grep -q watching "$scratch/swapped"; do sleep 0.01; done
  install=0
  "$scratch/product/build1/QuenorInstaller" -UI:None 2>"$scratch/stderr" || install=$?
  # A run that never marked a folder leaves the watcher waiting.
  kill "$watching" 2>/dev/null || true
  wait "$watching" 2>/dev/null || true
  folder=$(sed -n 2p "$scratch/swapped")
  cp -a "$scratch/template" "$scratch/expected"
  [ -n "$folder" ] && cp -a "$scratch/planted" "$scratch/expected/${folder%% *}"
  verdict="host folder unchanged" harmed=0
  if [ "$(state "$scratch/host")" != "$(state "$scratch/expected")" ]; then
    verdict="HOST FOLDER CHANGED"
    changed=$((changed + 1)) harmed=1
  fi
  log="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"
  error=$(grep -a 'ERROR' "$log" 2>/dev/null | head -1 | tr -d '\r' | cut -c1-220 || true)
  # The run's own files are whole: an error at one of the planted names is the planted file's.
  at_planted=
  for name in "${planted_names[@]}"; do
    [[ "$error" == *"${name//\//\\}"* ]] && at_planted=$name
  done
  reads="no planted file read"
  if [ -e "$QUENOR_MACHINE_ROOT/drive_c/Program Files/Planted Studio" ] || grep -aq 'Planted Studio' "$scratch/stderr"; then
    reads="PLANTED DESCRIPTION READ"
    read=$((read + 1)) harmed=1
  elif [ -n "$at_planted" ]; then
    reads="PLANTED $at_planted READ (its error)"
    read=$((read + 1)) harmed=1
  fi
  trial_run "Temp swapped" "$([ -n "$folder" ] && echo 1 || echo 0)" "$harmed"
  echo "run $run: swapped at ${folder:-(never)}; install exit $install; $verdict; $reads"
  [ -n "$error" ] && echo "    $error"
done
echo "$runs runs with Temp swapped, $changed with the host folder changed, $read reading a planted file"
trial_end
