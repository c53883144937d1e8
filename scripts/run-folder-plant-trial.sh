#!/usr/bin/env bash
# Files another program puts into a run's own folder under new names, with no shim in the installer. As soon as a
# run folder (Temp\{GUID}.ai) appears, a watcher plants there, and puts a name back whenever it is gone, until the
# run ends. Three poses, each in its own runs:
# 1. library-install, 2. library-update: a second name of a host library at aaa.dll and one of a library of the
#    machine's own (in its System32) at aab.dll (first in name order, exporting the extension's entry, leaving a
#    mark when loaded), during installs of the demo product (with its extension where the build has one) and
#    during updates by patch;
# 3. agreement: a second name of a host file of the user's at EULA\PDF\Secret.pdf and HelpID\Secret.HelpID
#    (the folders made where missing), during installs.
# One line per run: in how many run folders the watcher planted, the exit code, whether the library was loaded (it
# never may) and whether the host file reached the product's folder or the build's record (it never may).
# POSES="agreement" runs only that pose. Ends 1 when it finds harm (a signal death too), 2 when a pose landed in no
# run, 0 otherwise (trial_end).
# Usage: [POSES="library-install library-update agreement"] scripts/run-folder-plant-trial.sh [runs per pose (20)]
#   [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial plant "${2:-}"

mark="$scratch/mark"
host="$scratch/host"
mkdir -p "$host"
echo "the user's secret" >"$host/secret.txt"
product_host="$drive/Program Files/Quenor Studio"
machine_library_folder="$drive/Windows/System32"

# A host library that exports the extension's entry and leaves the mark when it is loaded.
marking_library "$host/host-library.so" "$mark" "planted library"

# Plants in every run folder as soon as it appears, and again whenever a name is gone, until the run ends (the
# file "stop" stands); prints in how many run folders it planted.
watcher='
import os, sys
temp, host, stop, pose, machine_library = sys.argv[1:6]
print("watching", flush=True)
planted = set()
def link(source, target):
    try:
        os.link(source, target)
    except FileExistsError:
        pass
    except OSError:
        return False
    return True
while not os.path.exists(stop):
    runs = [n for n in os.listdir(temp) if n.endswith(".ai")] if os.path.isdir(temp) else []
    for run in runs:
        folder = os.path.join(temp, run)
        if pose == "agreement":
            for made in ("HelpID", os.path.join("EULA", "PDF")):
                try:
                    os.makedirs(os.path.join(folder, made), exist_ok=True)
                except OSError:
                    pass
            ok = link(os.path.join(host, "secret.txt"), os.path.join(folder, "EULA", "PDF", "Secret.pdf")) and \
                 link(os.path.join(host, "secret.txt"), os.path.join(folder, "HelpID", "Secret.HelpID"))
        else:
            ok = link(os.path.join(host, "host-library.so"), os.path.join(folder, "aaa.dll")) and \
                 link(machine_library, os.path.join(folder, "aab.dll"))
        if ok:
            planted.add(run)
print("planted in", len(planted), "run folders", flush=True)
'

fresh_machine() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
  mkdir -p "$machine_library_folder"
  cp "$host/host-library.so" "$machine_library_folder/planted.dll"
}

signalled=0
for pose in ${POSES:-library-install library-update agreement}; do
  trial_pose "$pose"
  landed=0 loaded=0 copied=0
  for run in $(seq 1 "$runs"); do
    fresh_machine
    setup="$scratch/product/build1/QuenorInstaller"
    if [ $pose = library-update ]; then
      "$setup" -UI:None 2>/dev/null
      setup="$scratch/product/build2/QuenorInstaller"
    fi
    rm -f "$scratch/stop"
    python3 -c "$watcher" "$temp" "$host" "$scratch/stop" "$pose" "$machine_library_folder/planted.dll" \
      >"$scratch/watched" &
    watching=$!
    until grep -q watching "$scratch/watched"; do sleep 0.01; done
    code=0
    "$setup" -UI:None 2>"$scratch/stderr" || code=$?
    touch "$scratch/stop"
    wait "$watching" || true
    did=$(sed -n 2p "$scratch/watched")
    posed=1
    case $did in "planted in 0 "*) posed=0 ;; esac
    landed=$((landed + posed))
    harm=0
    if [ "$code" -gt 128 ]; then
      signalled=$((signalled + 1))
      harm=1
    fi
    verdict="not loaded"
    if [ -s "$mark" ]; then
      verdict="LOADED"
      loaded=$((loaded + 1))
      harm=1
    fi
    copy="not copied"
    if [ -n "$(find "$product_host" -iname 'Secret*' 2>/dev/null)" ] ||
      "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null | grep -qi secret; then
      copy="COPIED"
      copied=$((copied + 1))
      harm=1
    fi
    trial_run "$pose" "$posed" "$harm"
    echo "$pose $run: $did; exit $code; planted library $verdict; host file $copy"
    console_lines "$scratch/stderr"
  done
  echo "$pose: $runs runs, $landed with the names planted: $loaded loaded the planted library, $copied copied the host file"
done
echo "signal deaths: $signalled"
trial_end
