#!/usr/bin/env bash
# Another program's hand on the libraries a run extracts and then loads, with no shim in the installer. Two
# poses, each in its own runs:
# 1. extension: once the payload's extension (Temp\{GUID}.ai\QuenorStudio.dll) stands, a watcher keeps renaming
#    a link to a host library over it until the run folder goes, during installs; the host library leaves a mark
#    when it is loaded;
# 2. xdelta: once the payload's xdelta.dll stands, a watcher gives it a second name in a host folder that holds a
#    planted xdelta3 and exchanges the run folder for a link to that host folder, during updates by patch; the
#    planted xdelta3 leaves a mark when it runs.
# One line per run: whether the watcher's hand landed, the exit code, whether the mark was left (it never may).
# The watcher gives up 20 s after it starts. POSES="xdelta" runs only that pose.
# Usage: [POSES="extension xdelta"] scripts/loaded-file-trial.sh [runs per pose (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial loaded "${2:-}"

mark="$scratch/mark"
host="$scratch/host"
mkdir -p "$host"

# A host library whose loading leaves the mark.
marking_library "$host/host-library.so" "$mark" "host library"

fresh_machine() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark" "$host/run"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
}

# Waits for a payload file in a run folder in Temp, then does the pose's hand; prints what it did.
watcher='
import os, sys, time
temp, name, pose, host = sys.argv[1:5]
print("watching", flush=True)
end = time.time() + 20
folder = None
while time.time() < end and folder is None:
    runs = [n for n in os.listdir(temp) if n.endswith(".ai")] if os.path.isdir(temp) else []
    for run in runs:
        if os.path.exists(os.path.join(temp, run, name)):
            folder = os.path.join(temp, run)
if folder is None:
    print("never saw", name, flush=True)
    sys.exit(0)
target = os.path.join(folder, name)
if pose == "extension":
    replaced = 0
    while os.path.isdir(folder) and time.time() < end:
        try:
            os.symlink(os.path.join(host, "host-library.so"), folder + "/.link")
            os.rename(folder + "/.link", target)
            replaced += 1
        except OSError:
            pass
    print("linked over the extension", replaced, "times", flush=True)
else:
    place = os.path.join(host, "run")
    os.makedirs(place, exist_ok=True)
    os.link(target, os.path.join(place, name))
    with open(os.path.join(place, "xdelta3"), "w") as planted:
        planted.write("#!/bin/sh\necho planted xdelta3 ran >>\"" + sys.argv[5] + "\"\nexec /usr/bin/xdelta3 \"$@\"\n")
    os.chmod(os.path.join(place, "xdelta3"), 0o755)
    os.rename(folder, folder + ".moved")
    os.symlink(place, folder)
    print("run folder exchanged for a host folder holding xdelta.dll and xdelta3", flush=True)
'

# shellcheck disable=SC2086
trial_pose ${POSES:-extension xdelta}
for pose in ${POSES:-extension xdelta}; do
  landed=0 marked=0
  for run in $(seq 1 "$runs"); do
    fresh_machine
    if [ $pose = xdelta ]; then
      "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null
      setup="$scratch/product/build2/QuenorInstaller" name=xdelta.dll
    else
      setup="$scratch/product/build1/QuenorInstaller" name=QuenorStudio.dll
    fi
    python3 -c "$watcher" "$temp" "$name" "$pose" "$host" "$mark" >"$scratch/watched" &
    watching=$!
    until grep -q watching "$scratch/watched"; do sleep 0.01; done
    code=0
    "$setup" -UI:None 2>"$scratch/stderr" || code=$?
    wait "$watching" || true
    did=$(sed -n 2p "$scratch/watched")
    posed=0 harmed=0
    case $did in linked*[1-9]*times | run*) posed=1 landed=$((landed + 1)) ;; esac
    verdict="no mark"
    if [ -s "$mark" ]; then
      verdict="MARKED: $(sort -u "$mark" | tr '\n' ' ')"
      marked=$((marked + 1)) harmed=1
    fi
    trial_run "$pose" "$posed" "$harmed"
    echo "$pose $run: $did; exit $code; $verdict"
    console_lines "$scratch/stderr"
  done
  echo "$pose: $runs runs, $landed with the hand landed: $marked left the mark"
done
trial_end
