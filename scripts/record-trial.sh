#!/usr/bin/env bash
# A failed update's build record: build 1 installed, then build 2's update, which once it has replaced the record
# (its file phase under way) meets another program giving the registry store's -wal a second name as fast as it
# can (scripts/shims/linkloop.c); the store refuses it, so the update fails and is taken back. After each run the record must name the build whose files are on disk (the
# program's own text says which), with the Uninstall entry's size put back, or the run must have said that it
# could not put the record back. One line per run: the update's exit code, how often the name stood, the build
# the record names and the one on disk, the verdict, and the run's ERROR and WARNING lines.
# Ends 1 when a record was wrong, 2 when the name never stood in any run, 0 otherwise (trial_end).
# Usage: [LOOP_SECONDS=6] scripts/record-trial.sh [runs (20)] [build dir]
set -euo pipefail
runs=${1:-20}
loop_seconds=${LOOP_SECONDS:-6}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial record "${2:-}"
linkloop=$(shim linkloop)

state="$QUENOR_MACHINE_ROOT/system"
log="$drive/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"
product="$drive/Program Files/Quenor Studio"
builds='HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds'
recorded() { "$reg" export "$builds" 2>/dev/null | sed -n 's/^"FullBuild"="\([^"]*\)"\r*$/\1/p' | head -1; }
entry_size() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
    sed -n 's/^"EstimatedSize"=dword:\([0-9a-f]*\)\r*$/\1/p' | head -1
}
on_disk() { grep -ao 'Quenor Studio 24\.1\.0\.[0-9]*' "$product/QuenorStudio.exe" | head -1 | sed 's/Quenor Studio //'; }

right=0 said=0 wrong=0 posed=0
for run in $(seq 1 "$runs"); do
  rm -rf "$QUENOR_MACHINE_ROOT" "$scratch/host"
  mkdir -p "$QUENOR_MACHINE_ROOT" "$scratch/host"
  "$reg" import "$scratch/product/machine.reg"
  "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null
  id=$("$reg" export "$builds" | sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1)
  size_before=$(entry_size)
  sqlite3 "$state/registry.db" 'PRAGMA wal_checkpoint(TRUNCATE);' >/dev/null
  rm -f "$state/registry.db-wal" "$state/registry.db-shm"
  printf 'another program file\n' >"$scratch/host/host.txt"
  rm -f "$log"
  "$scratch/product/build2/QuenorInstaller" -UI:None -Update "-UniqueID:$id" 2>"$scratch/stderr" &
  updating=$!
  # The pose starts once the update's record is written and its files are going in.
  until grep -aq 'Installing packages' "$log" 2>/dev/null || ! kill -0 "$updating" 2>/dev/null; do sleep 0.01; done
  "$linkloop" "$scratch/host/host.txt" "$state/registry.db-wal" "$loop_seconds" >"$scratch/linkloop.out" &
  loop=$!
  update=0
  wait "$updating" || update=$?
  wait "$loop"
  stood=$(sed -n 's/.* stood \([0-9]*\) times/\1/p' "$scratch/linkloop.out")
  [ "${stood:-0}" -gt 0 ] && posed=$((posed + 1))
  record=$(recorded) disk=$(on_disk) size=$(entry_size)
  if [ "$update" = 0 ] && [ "$record" = "$disk" ]; then
    verdict="updated, the record names the build on disk"
    right=$((right + 1))
  elif [ "$record" = "$disk" ] && [ "$size" = "$size_before" ]; then
    verdict="taken back, the record names the build on disk, its entry's size put back"
    right=$((right + 1))
  elif grep -aq 'could not be put back' "$scratch/stderr"; then
    verdict="the record names $record over $disk, and the run said so"
    said=$((said + 1))
  else
    verdict="WRONG: the record names ${record:-nothing} over ${disk:-nothing} (entry size $size, was $size_before)"
    wrong=$((wrong + 1))
  fi
  trial_run "-wal link loop during an update" "$([ "${stood:-0}" -gt 0 ] && echo 1 || echo 0)" \
    "$(case $verdict in WRONG*) echo 1 ;; *) echo 0 ;; esac)"
  echo "run $run: update $update; the name stood ${stood:-0} times$([ "${stood:-0}" -gt 0 ] || echo ' (POSED NOTHING)'); $verdict"
  console_lines "$scratch/stderr"
done
echo "$runs runs ($posed posed): $right with the record right, $said said plainly, $wrong wrong"
trial_end
