#!/usr/bin/env bash
# Two first installs of the demo product started together into one new machine, the second 0-300 ms after the
# first (a random stagger), each pair as plain runs and with the shims (the first slowed at its folder
# removals, the second at its looks at the product's folder). A run may install, update, repair or be told
# another copy runs; it must never name the other run's files as the person's to remove. One line per pair:
# the variant, the stagger, both exit codes and the ERROR lines of the runs' shared log.
# Usage: scripts/second-start-trial.sh [pairs per variant (25)] [build dir (build/release)]
set -euo pipefail
pairs=${1:-25}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial second-start "${2:-}"

shims=$(realpath ../shared/tools/shims)
for shim in slowlook slowrmdir; do
  gcc -shared -fPIC -O2 -o "$scratch/$shim.so" "$shims/$shim.c" -ldl
done
export QUENOR_MACHINE_ROOT="$scratch/machine"
installer="$scratch/product/build1/QuenorInstaller"

log="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"

named=0
for variant in plain shims; do
  for pair in $(seq 1 "$pairs"); do
    rm -rf "$QUENOR_MACHINE_ROOT" && mkdir -p "$QUENOR_MACHINE_ROOT"
    "$reg" import "$scratch/product/machine.reg"
    stagger=$((RANDOM % 301))
    first_env=() second_env=()
    if [ "$variant" = shims ]; then
      first_env=(LD_PRELOAD="$scratch/slowrmdir.so")
      second_env=(LD_PRELOAD="$scratch/slowlook.so" SLOW_LOOK_AT="Quenor Studio")
    fi
    first=0 second=0
    env "${first_env[@]}" "$installer" -UI:None &
    started=$!
    sleep "$(printf '0.%03d' "$stagger")"
    env "${second_env[@]}" "$installer" -UI:None || second=$?
    wait "$started" || first=$?
    verdict=""
    if grep -aq 'location is not empty' "$log"; then
      verdict=" OTHER RUN'S FILES NAMED"
      named=$((named + 1))
    fi
    echo "$variant pair $pair: stagger ${stagger} ms; exits $first, $second;$verdict"
    grep -a 'ERROR' "$log" | tr -d '\r' | cut -c1-200 | sed 's/^/    /' || true
  done
done
[ -n "${KEEP_LOG:-}" ] && cp "$log" "$KEEP_LOG"
echo "$((2 * pairs)) pairs, $named naming the other run's files"
