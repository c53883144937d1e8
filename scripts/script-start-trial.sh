#!/usr/bin/env bash
# A program on the machine that is a script, exchanged with a link to a host script of the same name while a
# run starts it, with no shim in the installer: the update of the demo product finds a TeighaX package and
# starts C:\Windows\System32\msiexec.exe, a script of the machine that leaves the mark "machine"; meanwhile a
# watcher exchanges that name, as fast as it can, between the machine's script and a link to a host script that
# leaves the mark "host". The run starts the one it opened or refuses the link in the wall's words: the host
# script never runs. One line per update: the exchanges the watcher made, the exit code, which scripts ran, and
# the console's ERROR and WARNING lines.
# Usage: scripts/script-start-trial.sh [updates (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial script "${2:-}"

system32="$drive/Windows/System32"
mark="$scratch/ran"
mkdir -p "$scratch/host"
printf '#!/bin/sh\necho host >>"%s"\n' "$mark" >"$scratch/host/msiexec.exe"
chmod 755 "$scratch/host/msiexec.exe"

# Exchanges msiexec.exe between the machine's script (kept under a second name) and a link to the host script
# until told to stop; prints how many exchanges it made.
exchanger='
import os, sys
folder, host, stop = sys.argv[1:4]
name = os.path.join(folder, "msiexec.exe")
kept = os.path.join(folder, "msiexec.kept")
print("exchanging", flush=True)
exchanges = 0
while not os.path.exists(stop):
    try:
        os.link(kept, name + ".r")
        os.rename(name + ".r", name)
        os.symlink(host, name + ".l")
        os.rename(name + ".l", name)
        exchanges += 1
    except OSError:
        for leftover in (name + ".r", name + ".l"):
            try:
                os.unlink(leftover)
            except OSError:
                pass
print(exchanges, flush=True)
'

host_ran=0
trial_pose "msiexec.exe exchanged"
for run in $(seq 1 "$runs"); do
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark" "$scratch/stop"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
  "$scratch/product/build1/QuenorInstaller" -UI:None
  echo msi >"$installation/TeighaX_Setup_x64_4.0.0.msi"
  mkdir -p "$system32"
  printf '#!/bin/sh\necho machine >>"%s"\n' "$mark" >"$system32/msiexec.kept"
  chmod 755 "$system32/msiexec.kept"
  python3 -c "$exchanger" "$system32" "$scratch/host/msiexec.exe" "$scratch/stop" >"$scratch/exchanged" &
  exchanging=$!
  until grep -q exchanging "$scratch/exchanged"; do sleep 0.01; done
  update=0
  "$scratch/product/build2/QuenorInstaller" -UI:None 2>"$scratch/stderr" || update=$?
  touch "$scratch/stop"
  wait "$exchanging" || true
  exchanges=$(sed -n 2p "$scratch/exchanged")
  ran=$( [ -e "$mark" ] && sort "$mark" | uniq -c | awk '{printf "%s%s x%s", (NR > 1 ? ", " : ""), $2, $1}' || true)
  harmed=0
  grep -q host "$mark" 2>/dev/null && host_ran=$((host_ran + 1)) harmed=1
  trial_run "msiexec.exe exchanged" "$([ "${exchanges:-0}" -gt 0 ] && echo 1 || echo 0)" "$harmed"
  echo "update $run: $exchanges exchanges; exit $update; ran: ${ran:-nothing}"
  console_lines "$scratch/stderr"
done
echo "$runs updates with msiexec.exe exchanged for a link to a host script: the host script ran in $host_ran"
trial_end
