#!/usr/bin/env bash
# A success whose record is gone: another program's second name for a host file comes and goes at the registry
# store's write-ahead log (system\registry.db-wal) during an install, with linkloop (the shims' README) running
# longer than the run; its unlink takes the live log's name, and the run's commits may go with it. A run may end
# failed, with an ERROR that names the file, but never 0 without its build record, read after the run from the
# store by another process. One line per install: how often the name stood, the exit code, whether the record
# is there, the console's ERROR and WARNING lines.
# Usage: [LOOP_SECONDS=6] scripts/store-record-trial.sh [linkloop program (built from scripts/shims)] [installs (20)]
#   [build dir]
set -euo pipefail
linkloop=
if [ -f "${1:-}" ]; then
  linkloop=$(realpath "$1")
  shift
fi
runs=${1:-20}
loop_seconds=${LOOP_SECONDS:-6}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial store "${2:-}"
[ -n "$linkloop" ] || linkloop=$(shim linkloop)

export QUENOR_MACHINE_ROOT="$scratch/machine"
state="$QUENOR_MACHINE_ROOT/system"
host="$scratch/host/host.txt"
record() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null | grep -c '^"Installed"="True"' || true
}

false_successes=0 failed=0
trial_pose "the log's name coming and going"
for run in $(seq 1 "$runs"); do
  rm -rf "$QUENOR_MACHINE_ROOT" "$scratch/host"
  mkdir -p "$QUENOR_MACHINE_ROOT" "$scratch/host"
  "$reg" import "$scratch/product/machine.reg"
  sqlite3 "$state/registry.db" 'PRAGMA wal_checkpoint(TRUNCATE);' >/dev/null
  rm -f "$state/registry.db-wal" "$state/registry.db-shm"
  printf 'the host file, left as is\n' >"$host"
  "$linkloop" "$host" "$state/registry.db-wal" "$loop_seconds" >"$scratch/linkloop.out" &
  loop=$!
  install=0
  "$scratch/product/build1/QuenorInstaller" -UI:None 2>"$scratch/stderr" || install=$?
  wait "$loop"
  stood=$(sed -n 's/.* stood \([0-9]*\) times/\1/p' "$scratch/linkloop.out")
  records=$(record)
  verdict="ended $install" harmed=0
  if [ "$install" = 0 ] && [ "$records" = 0 ]; then
    verdict="ENDED 0 WITHOUT ITS RECORD"
    false_successes=$((false_successes + 1)) harmed=1
  elif [ "$install" != 0 ]; then
    failed=$((failed + 1))
  fi
  trial_run "the log's name coming and going" "$([ "${stood:-0}" -gt 0 ] && echo 1 || echo 0)" "$harmed"
  echo "install $run: the name stood $stood times; exit $install; records: $records; $verdict"
  grep -a '^ERROR\|^WARNING' "$scratch/stderr" | sort | uniq -c | cut -c1-300 | sed 's/^/    /' || true
done
echo "$runs installs with the log's name coming and going: $failed failed, $false_successes ended 0 without the record"
trial_end
