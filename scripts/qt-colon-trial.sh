#!/usr/bin/env bash
# Qt's loader against plugins planted beside the installed program and in the removal's folder in Temp, as
# scripts/qt-plugin-trial.sh poses them, on a machine root whose path holds ':' (a legal name, where Qt splits a
# list of plugin folders). Prints that trial's lines and ends as it does: 1 when a planted plugin was loaded, 2 when
# a pose landed in no run, 0 otherwise.
# Usage: scripts/qt-colon-trial.sh [removals (20)] [build dir (build/release)]
set -euo pipefail
cd "$(dirname "$0")/.."
TRIAL_MACHINE_NAME="machine:root" exec bash scripts/qt-plugin-trial.sh "$@"
