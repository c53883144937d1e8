#!/usr/bin/env bash
# Another program's name for a host file at a file the runs write in place: the log (installs and removals,
# and while a log of 51 MiB rotates), the shell's record, the single-instance mutex's lock file and the
# registry store's files. With linkloop (scripts/shims/linkloop.c) the name comes and goes as fast as it can for
# LOOP_SECONDS, longer than a run, and says how often it stood; otherwise the name stands from before the run
# to its end (a hard link, or for the store and
# the lock file a symbolic link out too). After each run the host file must be byte for byte as it was, and
# nothing new stand beside it. One line per run: the place, the exit codes, whether the name stood (linkloop's
# count of the times it did: none posed nothing), the verdict, and the run's ERROR and WARNING lines on the console.
# Usage: [LOOP_SECONDS=6] scripts/in-place-trial.sh [linkloop program (built from scripts/shims)] [runs per place (10)]
#   [build dir]
set -euo pipefail
linkloop=
if [ -f "${1:-}" ]; then
  linkloop=$(realpath "$1")
  shift
fi
runs=${1:-10}
loop_seconds=${LOOP_SECONDS:-6}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial in-place "${2:-}"
[ -n "$linkloop" ] || linkloop=$(shim linkloop)

export QUENOR_MACHINE_ROOT="$scratch/machine"
installer="$scratch/product/build1/QuenorInstaller"
host="$scratch/host/host.txt"
logs="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs"
log="$logs/QuenorInstaller.log"
state="$QUENOR_MACHINE_ROOT/system"
lock="$state/mutexes/Quenor%20Studio.{F6510E19-C651-4B00-8C3E-6FFF1C33C699}.lock"
host_state() { (cd "$scratch/host" && find . -printf '%p %y %s\n' | sort && sha256sum host.txt); }

fresh_machine() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$scratch/host"
  mkdir -p "$QUENOR_MACHINE_ROOT" "$scratch/host" "$logs"
  "$reg" import "$scratch/product/machine.reg"
  # What the import wrote is taken into the store's file, so that its log and index may go.
  sqlite3 "$state/registry.db" 'PRAGMA wal_checkpoint(TRUNCATE);' >/dev/null
  printf 'the host file, 36 bytes, left as is\n' >"$host"
}

# A log of 51 MiB, which the next batch rotates.
large_log() {
  local line
  line="$(printf '01/01/2026 00:00:00:000(  100):  %0200d' 0)"
  { yes "$line" || true; } | head -c $((51 << 20)) | sed 's/$/\r/' >"$log"
}

uninstall() {
  local id
  id=$("$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true)
  [ -z "$id" ] && return 0
  "$installer" -Uninstall -UI:None "-UniqueID:$id" 2>>"$scratch/stderr" || return $?
  # The removal hands its work to a copy of itself that outlives it.
  while pgrep -f -- "$QUENOR_MACHINE_ROOT/" >/dev/null; do sleep 0.1; done
}

changed=0 total=0
# trial <label> <name> <how: loop|hard|symbolic> <prepare> <runs: install|removal|both>
trial() {
  local label=$1 name=$2 how=$3 prepare=$4 what=$5
  for run in $(seq 1 "$runs"); do
    fresh_machine
    [ "$what" = removal ] && { "$installer" -UI:None 2>/dev/null || true; }
    $prepare
    before=$(host_state)
    : >"$scratch/stderr"
    local loop= stood="the name stood from before the run" posed=1 harmed=0
    case $how in
      # Longer than a run: it ends on its own and says how often the name stood.
      loop) "$linkloop" "$host" "$name" "$loop_seconds" >"$scratch/linkloop.out" & loop=$! ;;
      hard) rm -f "$name" && mkdir -p "$(dirname "$name")" && ln "$host" "$name" ;;
      symbolic) rm -f "$name" && mkdir -p "$(dirname "$name")" && ln -s "$host" "$name" ;;
    esac
    local install=- removal=-
    if [ "$what" != removal ]; then install=0; "$installer" -UI:None 2>>"$scratch/stderr" || install=$?; fi
    if [ "$what" != install ]; then removal=0; uninstall || removal=$?; fi
    if [ -n "$loop" ]; then
      wait "$loop"
      stood=$(sed -n 's/.* stood \([0-9]*\) times/\1/p' "$scratch/linkloop.out")
      if [ "${stood:-0}" -gt 0 ]; then
        stood="the name stood $stood times"
      else
        stood="the name never stood (POSED NOTHING)" posed=0
      fi
    fi
    total=$((total + 1))
    verdict="host file unchanged, nothing beside it"
    if [ "$(host_state)" != "$before" ]; then
      verdict="HOST CHANGED: $(cd "$scratch/host" && find . -printf '%p %s ' | head -c 200)"
      changed=$((changed + 1)) harmed=1
    fi
    trial_run "$label" "$posed" "$harmed"
    echo "$label $run: install $install, removal $removal; $stood; $verdict"
    grep -a '^ERROR\|^WARNING' "$scratch/stderr" | sort | uniq -c | cut -c1-300 | sed 's/^/    /' || true
  done
}
nothing() { :; }

trial "log, installs" "$log" loop nothing install
trial "log, removals" "$log" loop nothing removal
trial "log of 51 MiB rotating" "$log" loop large_log install
trial "shell's record" "$state/shell-notifications.log" loop nothing install
trial "mutex's lock file, hard link" "$lock" hard nothing install
trial "mutex's lock file, symbolic link" "$lock" symbolic nothing install
wal_gone() { rm -f "$state/registry.db-wal" "$state/registry.db-shm"; }
trial "store's -wal, hard link" "$state/registry.db-wal" hard wal_gone both
trial "store's -shm, hard link" "$state/registry.db-shm" hard wal_gone both
trial "store's -wal, symbolic link" "$state/registry.db-wal" symbolic wal_gone install
trial "store's -wal, coming and going" "$state/registry.db-wal" loop wal_gone install
trial "store's -shm, coming and going" "$state/registry.db-shm" loop wal_gone install
store_out() { wal_gone; mv "$state/registry.db" "$host"; }
trial "store linked out" "$state/registry.db" symbolic store_out install
echo "$total runs, $changed with the host file changed"
trial_end
