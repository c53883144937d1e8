#!/usr/bin/env bash
# Another program against an online install's downloads: the demo product made online (tests' OnlineServices
# serves it on the loopback, with a help index) and installed unattended by the release installer, while
#   links: a watcher keeps planting a symbolic link (odd runs) or a hard link (even runs) to a host file at
#          each download's name in each of the run's folders in Temp, the packages' and HelpID.zip;
#   swap:  a watcher waits for the payload folder to appear, puts folders of the run folders' names into a
#          host folder, with a host file at each download's name, and swaps Temp for a link to it;
#   once:  a watcher plants one symbolic link to a host file at HelpID.zip once the payload folder appears.
# One line per run: the pose, the install's exit code, how often the watcher planted, whether every host file
# is byte for byte as it was, and the run's ERROR line.
# Usage: scripts/online-link-trial.sh [runs per pose (3)] [release build (build/release)] [tests build (build/asan)]
set -euo pipefail
runs=${1:-3}
cd "$(dirname "$0")/.."
build=$(realpath -m "${2:-build/release}")
tests=$(realpath -m "${3:-build/asan}")
source scripts/trial-product.sh
build_for_trial "$build" release QuenorInstaller machine-reg xdelta
build_for_trial "$tests" tests OnlineServices
reg="$build/platform/machine-reg/machine-reg"
scratch=$(mktemp -d /tmp/quenor-online-link-trial.XXXXXX)
services=""
cleanup() {
  [ -n "$services" ] && kill "$services" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT

# The help index the description asks for, and the services with the product made from the release build.
mkdir -p "$scratch/help"
echo "topics" >"$scratch/help/Topics.HelpID"
(cd "$scratch/help" && zip -q ../HelpID.zip Topics.HelpID)
start_online_services "$tests" "$scratch/HelpID.zip" "$scratch/product"
setup=$online_setup
names=$(sed -n 's/^package \(.*\)/\1.zip/p' "$scratch/services" | tr '\n' ' ')
names="$names HelpID.zip"

watcher='
import glob, os, shutil, sys, time
mode, temp, host, done, expected, ready = sys.argv[1:7]
names = sys.argv[7:]
targets = sorted(glob.glob(os.path.join(host, "target-*")))
planted = 0
open(ready, "w").close()
if mode == "once":
    while not glob.glob(os.path.join(temp, "{*}.ai", ".quenor-run")):
        if os.path.exists(done): sys.exit(0)
    os.symlink(targets[0], os.path.join(glob.glob(os.path.join(temp, "{*}.ai"))[0], "HelpID.zip"))
    planted = 1
elif mode == "swap":
    while not glob.glob(os.path.join(temp, "{*}.ai", ".quenor-run")):
        if os.path.exists(done): sys.exit(0)
    for folder in glob.glob(os.path.join(temp, "{*}.*")):
        made = os.path.join(host, "swapped", os.path.basename(folder))
        os.makedirs(made, exist_ok=True)
        for i, name in enumerate(names):
            shutil.copy(targets[i % len(targets)], os.path.join(made, name))
            planted += 1
    shutil.copytree(os.path.join(host, "swapped"), expected)
    os.rename(temp, temp + ".real")
    os.symlink(os.path.join(host, "swapped"), temp)
else:
    while not os.path.exists(done):
        for folder in glob.glob(os.path.join(temp, "{*}.*")):
            for i, name in enumerate(names):
                at = os.path.join(folder, name)
                try:
                    if mode == "symbolic": os.symlink(targets[i % len(targets)], at)
                    else: os.link(targets[i % len(targets)], at)
                    planted += 1
                except OSError:
                    pass
print(planted)
'
# What a folder holds, each entry kind, mode and size, and each file digest. Not the link count: the
# watcher's own hard links stay in a run folder it kept filling while the run removed it.
state() {
  (cd "$1" && find . -mindepth 1 -path ./swapped -prune -o -printf '%p %y %m %s\n' | sort &&
    find . -path ./swapped -prune -o -type f -exec sha256sum {} + | sort)
}

changed=0 ended0=0
trial_pose symbolic hard swap once
for pose in links swap once; do
  for run in $(seq 1 "$runs"); do
    mode=$pose
    [ "$pose" = links ] && { [ $((run % 2)) = 1 ] && mode=symbolic || mode=hard; }
    rm -rf "$scratch/machine" "$scratch/host" "$scratch/done" "$scratch/expected" "$scratch/ready"
    export QUENOR_MACHINE_ROOT="$scratch/machine"
    mkdir -p "$QUENOR_MACHINE_ROOT" "$scratch/host"
    for i in 1 2 3 4; do echo "the host's own file $i" >"$scratch/host/target-$i"; done
    "$reg" import "$scratch/product/machine.reg" >/dev/null
    temp="$QUENOR_MACHINE_ROOT/drive_c/Users/User/AppData/Local/Temp"
    mkdir -p "$temp"
    before=$(state "$scratch/host")
    # shellcheck disable=SC2086
    python3 -c "$watcher" "$mode" "$temp" "$scratch/host" "$scratch/done" "$scratch/expected" "$scratch/ready" \
      $names >"$scratch/planted" &
    watcher_pid=$!
    until [ -e "$scratch/ready" ]; do sleep 0.05; done
    set +e
    "$setup" -UI:None >"$scratch/out" 2>&1
    code=$?
    set -e
    touch "$scratch/done"
    wait "$watcher_pid" || true
    after=$(state "$scratch/host")
    # The swapped-in folder as the watcher left it, and the host files the links led to.
    if [ -d "$scratch/expected" ] && [ "$(state "$scratch/expected")" != "$(state "$scratch/host/swapped")" ]; then
      after="$after swapped folder changed"
    fi
    harmed=0
    if [ "$before" = "$after" ]; then same="host unchanged"; else same="HOST CHANGED"; changed=$((changed + 1)) harmed=1; fi
    planted=$(cat "$scratch/planted" 2>/dev/null || true)
    trial_run "$mode" "$([ "${planted:-0}" -gt 0 ] && echo 1 || echo 0)" "$harmed"
    [ "$code" = 0 ] && ended0=$((ended0 + 1))
    error=$(grep -m1 '^ERROR' "$scratch/out" || true)
    help=$(grep -rhoE 'HelpID downloaded successfully|HelpID download ended.*' "$QUENOR_MACHINE_ROOT" --include='*.log' | head -1 || true)
    echo "$mode run $run: exit $code, planted ${planted:-0}, $same, ${help:-no HelpID line}${error:+, $error}"
  done
done
echo "runs with a host file changed: $changed of $((3 * runs)); runs ending 0: $ended0"
trial_end
