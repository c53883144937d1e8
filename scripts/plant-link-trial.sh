#!/usr/bin/env bash
# Another program's link out of the machine, planted at a folder the install makes at each moment the run
# looks at it: the demo product's build 1 installed unattended with plantlink.so (scripts/shims/plantlink.c),
# PLANT_AT="Quenor Studio/Bin", PLANT_TARGET a host folder holding one file, PLANT_AT_LOOK=K for K = 1, 2...
# until the folder stands before the K-th look; after each install, the removal of what it recorded. One line
# per K: what the shim reported (the K whose link was not planted ends the trial: it posed nothing), the
# install's and the removal's exit codes, the install log's ERROR line, and whether the host folder is byte for
# byte as it was.
# With --move program (or temp), the program folder (or Temp) is moved out of the machine whole at the K-th
# look instead (PLANT_MOVE, PLANT_TARGET a new host name), for K = 1, 2... until the K-th look never comes.
# One line per K: whether it was moved, the install's exit code and ERROR line, the product files missing
# from the machine after an install that ended 0 (none may be), and the files left where the folder went.
# What the shim did is read from its SHIM_REPORT in every run (shim_report, scripts/trial-product.sh).
# Usage: scripts/plant-link-trial.sh [--move program|temp] [plantlink.so (built from scripts/shims)] [build dir]
set -euo pipefail
move=
if [ "${1:-}" = --move ]; then
  move=$2
  shift 2
  case $move in program | temp) ;; *) echo "--move takes program or temp" >&2; exit 2 ;; esac
fi
plantlink=
if [ -f "${1:-}" ]; then
  plantlink=$(realpath "$1")
  shift
fi
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial plant "${1:-}"
[ -n "$plantlink" ] || plantlink=$(shim plantlink)

host="$scratch/host"
state() { (cd "$host" && find . -printf '%p %y %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
drive="$scratch/machine/drive_c"
# The product's files on the machine: what a run that ends 0 must have left there.
product_files() { (cd "$drive" && find "Program Files/Quenor Studio" "Users/Public/Documents/Quenor Studio" -type f 2>/dev/null | sort); }
log="$drive/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"

new_machine() {
  rm -rf "$host" "$scratch/machine"
  mkdir -p "$scratch/machine"
  export QUENOR_MACHINE_ROOT="$scratch/machine"
  "$reg" import "$scratch/product/machine.reg"
}
mkdir -p "$scratch/reports"
first_error() { grep -a 'ERROR' "$log" 2>/dev/null | head -1 | tr -d '\r' | cut -c1-220 || true; }

if [ -n "$move" ]; then
  new_machine
  "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null
  expected=$(product_files)
  [ "$move" = program ] && moved_folder="$drive/Program Files/Quenor Studio" || moved_folder="$drive/Users/User/AppData/Local/Temp"
  false_successes=0 left_behind=0 trials=0
  trial_pose "$move folder moved out"
  for k in $(seq 1 200); do
    new_machine
    install=0
    SHIM_REPORT="$scratch/reports/$k" PLANT_AT="Quenor Studio/Bin" PLANT_MOVE="$moved_folder" PLANT_TARGET="$host" \
      PLANT_AT_LOOK=$k LD_PRELOAD="$plantlink" "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null || install=$?
    if ! did=$(shim_report "$scratch/reports/$k"); then
      echo "K=$k: $did; install exit $install"  # the K-th look never came: the trial ends
      break
    fi
    trials=$((trials + 1))
    missing=0 harmed=0
    if [ "$install" = 0 ]; then
      missing=$(comm -23 <(echo "$expected") <(product_files) | grep -c . || true)
      [ "$missing" -gt 0 ] && false_successes=$((false_successes + 1)) harmed=1
    fi
    outside=$(find "$host" -type f 2>/dev/null | wc -l)
    [ "$outside" -gt 0 ] && left_behind=$((left_behind + 1)) harmed=1
    trial_run "$move folder moved out" 1 "$harmed"
    echo "K=$k: $did; install exit $install; product files missing: $missing; files left where it went: $outside"
    error=$(first_error)
    [ -n "$error" ] && echo "    $error"
  done
  echo "$trials trials with the $move folder moved out whole, $false_successes ended 0 with files missing," \
    "$left_behind left files where it went"
  trial_end
fi

changed=0 trials=0 posed_nothing=0
trial_pose "link planted"
for k in $(seq 1 200); do
  new_machine
  mkdir -p "$host"
  echo "the host's own" >"$host/own.txt"
  before=$(state)
  install=0
  SHIM_REPORT="$scratch/reports/$k" PLANT_AT="Quenor Studio/Bin" PLANT_TARGET="$host" PLANT_AT_LOOK=$k \
    LD_PRELOAD="$plantlink" "$scratch/product/build1/QuenorInstaller" -UI:None 2>"$scratch/stderr" || install=$?
  if ! did=$(shim_report "$scratch/reports/$k"); then
    # The K-th look never came (the folder was made before it) or something stood there already.
    why=$(grep -o 'plantlink: look [0-9]*: .*' "$scratch/stderr" | head -1 || true)
    echo "K=$k: $did${why:+; $why}; install exit $install"
    posed_nothing=$((posed_nothing + 1))
    break
  fi
  error=$(first_error)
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
  verdict="host folder unchanged" harmed=0
  if [ "$(state)" != "$before" ]; then
    verdict="HOST FOLDER CHANGED: $(cd "$host" && find . -mindepth 1 ! -name own.txt | head -3 | tr '\n' ' ')"
    changed=$((changed + 1)) harmed=1
  fi
  trial_run "link planted" 1 "$harmed"
  echo "K=$k: $did; install exit $install, removal exit $removal; $verdict"
  [ -n "$error" ] && echo "    $error"
done
echo "$trials trials with a link planted, $changed with the host folder changed; $posed_nothing run planting nothing"
trial_end
