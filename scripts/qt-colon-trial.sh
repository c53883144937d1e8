#!/usr/bin/env bash
# Qt's loader against plugins planted beside the installed program and in the removal's folder in Temp, as
# scripts/qt-plugin-trial.sh poses them, on a machine root whose path holds ':' (a legal name, where Qt splits a
# list of plugin folders). Prints that trial's lines; ends 1 when a planted plugin was loaded, 2 when no removal
# ran with the plugins planted, 0 otherwise.
# Usage: scripts/qt-colon-trial.sh [removals (20)] [build dir (build/release)]
set -uo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp)
trap 'rm -f "$out"' EXIT
TRIAL_MACHINE_NAME="machine:root" bash scripts/qt-plugin-trial.sh "$@" | tee "$out"
summary=$(tail -1 "$out")
removals=$(sed -n 's/^\([0-9]*\) removals with plugins planted.*/\1/p' <<<"$summary")
loaded=$(sed -n 's/.*: \([0-9]*\) loaded a planted plugin$/\1/p' <<<"$summary")
if [ -z "$loaded" ] || [ "${removals:-0}" -eq 0 ]; then
  echo "no pose landed: no removal ran with the plugins planted"
  exit 2
fi
[ "$loaded" -gt 0 ] && exit 1
exit 0
