#!/usr/bin/env bash
# Two first installs of the demo product started together into one new machine, the second 0-300 ms after the
# first (a random stagger), each pair as plain runs and with the shims (the first slowed at its folder
# removals, the second at its looks at the product's folder). A run may install, update, repair or be told
# another copy runs; it must never name the other run's files as the person's to remove. One line per pair:
# the variant, the stagger, both exit codes, with the shims what each run's shim did (a shim that posed nothing
# leaves its pair a plain one), and the ERROR lines of the runs' shared log.
# Usage: scripts/second-start-trial.sh [pairs per variant (25)] [build dir (build/release)]
set -euo pipefail
pairs=${1:-25}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial second-start "${2:-}"

slowlook=$(shim slowlook)
slowrmdir=$(shim slowrmdir)
export QUENOR_MACHINE_ROOT="$scratch/machine"
installer="$scratch/product/build1/QuenorInstaller"

log="$QUENOR_MACHINE_ROOT/drive_c/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"

named=0 landed=0 posed_nothing=0
trial_pose plain shims
mkdir -p "$scratch/reports"
for variant in plain shims; do
  for pair in $(seq 1 "$pairs"); do
    rm -rf "$QUENOR_MACHINE_ROOT" && mkdir -p "$QUENOR_MACHINE_ROOT"
    "$reg" import "$scratch/product/machine.reg"
    stagger=$((RANDOM % 301))
    first_env=() second_env=()
    if [ "$variant" = shims ]; then
      first_env=(LD_PRELOAD="$slowrmdir" SHIM_REPORT="$scratch/reports/$pair.first")
      second_env=(LD_PRELOAD="$slowlook" SLOW_LOOK_AT="Quenor Studio"
        SHIM_REPORT="$scratch/reports/$pair.second")
    fi
    first=0 second=0
    env "${first_env[@]}" "$installer" -UI:None &
    started=$!
    sleep "$(printf '0.%03d' "$stagger")"
    env "${second_env[@]}" "$installer" -UI:None || second=$?
    wait "$started" || first=$?
    verdict="" harmed=0
    if grep -aq 'location is not empty' "$log"; then
      verdict=" OTHER RUN'S FILES NAMED"
      named=$((named + 1)) harmed=1
    fi
    # Plain pairs pose by their stagger alone; a shimmed pair lands when both its shims did.
    posed="" both=1
    if [ "$variant" = shims ]; then
      for run in first second; do
        if did=$(shim_report "$scratch/reports/$pair.$run"); then
          landed=$((landed + 1))
        else
          posed_nothing=$((posed_nothing + 1)) both=0
        fi
        posed+=" $run: $did;"
      done
    fi
    trial_run "$variant" "$both" "$harmed"
    echo "$variant pair $pair: stagger ${stagger} ms; exits $first, $second;$posed$verdict"
    grep -a 'ERROR' "$log" | tr -d '\r' | cut -c1-200 | sed 's/^/    /' || true
  done
done
[ -n "${KEEP_LOG:-}" ] && cp "$log" "$KEEP_LOG"
echo "$((2 * pairs)) pairs, $named naming the other run's files"
echo "shimmed runs: $landed whose shim landed, $posed_nothing whose shim posed nothing"
trial_end
