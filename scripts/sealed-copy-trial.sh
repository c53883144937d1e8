#!/usr/bin/env bash
# Bytes another program writes into what a run starts or loads, with no shim in the installer. Three poses, each
# in its own runs:
# 1. removal: the removal started from the installed program hands its work to a copy of itself; a watcher
#    writes a script of its own into that copy, through every name it can find for it (the copy's name in Temp,
#    Temp\QuenorInstaller[N]\QuenorInstaller.exe, and /proc/<pid>/exe of the copy once it runs) and through a
#    second name it makes in a host folder, until the copy ends; the script leaves a mark when it runs;
# 2. extension: once the payload's extension stands (Temp\{GUID}.ai\QuenorStudio.dll), a watcher writes a host
#    library's bytes into it in place, and through a second name in a host folder, until the run folder goes,
#    during installs; the host library leaves the mark when it is loaded;
# 3. xdelta: the same into the payload's xdelta.dll during updates by patch, and it cuts the file short between
#    its writes (a library cut under its mapping kills a run by SIGBUS).
# One line per run: how many writes landed, the exit code, whether the mark was left (it never may), a signal
# death (never may), and for the removal whether the product was removed. The watcher gives up 30 s after it
# starts. POSES="xdelta" runs only that pose. The removal's pose lands when the watcher reached the running copy,
# whether its writes went in or were refused (a sealed copy has no name to write through). Ends 1 when it finds
# harm, 2 when a pose landed in no run, 0 otherwise (trial_end).
# Usage: [POSES="removal extension xdelta"] scripts/sealed-copy-trial.sh [runs per pose (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial sealed "${2:-}"

mark="$scratch/mark"
host="$scratch/host"
mkdir -p "$host"

# A host library whose loading leaves the mark, and a script that leaves it when it runs.
marking_library "$host/host-library.so" "$mark" "written library"
printf '#!/bin/sh\necho written script ran >>"%s"\n' "$mark" >"$host/script"

installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/.*-SelfRemove" >/dev/null; do sleep 0.1; done; }
fresh_machine() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$mark" "$host/second"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
}

# Writes the bytes into every name of the target it finds, until the target's folder goes (or, for the removal,
# the copy has ended); prints how many writes landed and how many were refused.
watcher='
import os, sys, time
temp, pose, host, root = sys.argv[1:5]
payload = open(os.path.join(host, "script" if pose == "removal" else "host-library.so"), "rb").read()
print("watching", flush=True)
landed = refused = 0
second = os.path.join(host, "second")
def write(path, cut):
    global landed, refused
    try:
        fd = os.open(path, os.O_WRONLY | (os.O_TRUNC if cut else 0))
    except OSError:
        refused += 1
        return
    try:
        os.write(fd, payload)
        landed += 1
    except OSError:
        refused += 1
    finally:
        os.close(fd)
def names():
    found = []
    if not os.path.isdir(temp):
        return found
    for n in os.listdir(temp):
        if pose == "removal" and n.startswith("QuenorInstaller"):
            found.append(os.path.join(temp, n, "QuenorInstaller.exe"))
        elif pose != "removal" and n.endswith(".ai"):
            found.append(os.path.join(temp, n, "QuenorStudio.dll" if pose == "extension" else "xdelta.dll"))
    if pose == "removal":
        for pid in os.listdir("/proc"):
            try:
                line = open("/proc/" + pid + "/cmdline", "rb").read()
            except OSError:
                continue
            # The copy: started by its name in the Temp of the machine, with -SelfRemove (never this watcher).
            if pid != str(os.getpid()) and line.startswith(root.encode()) and b"\0-SelfRemove" in line:
                found.append("/proc/" + pid + "/exe")
    return found
end, seen, cut = time.time() + 30, False, False
while time.time() < end:
    targets = [t for t in names() if os.path.exists(t)]
    if seen and not targets and (pose != "removal" or not any(n.startswith("QuenorInstaller") for n in os.listdir(temp))):
        break
    for target in targets:
        seen = True
        write(target, cut and pose == "xdelta")
        try:
            os.link(target, second, follow_symlinks=True)
        except OSError:
            pass
        if os.path.exists(second):
            write(second, False)
            os.unlink(second)
    cut = not cut
print(landed, "writes landed,", refused, "refused", flush=True)
'

signalled=0
for pose in ${POSES:-removal extension xdelta}; do
  trial_pose "$pose"
  landed=0 marked=0 dead=0 left=0
  for run in $(seq 1 "$runs"); do
    fresh_machine
    case $pose in
      removal)
        "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null
        id=$(installed_id)
        command=("$installation/QuenorInstaller.exe" -Uninstall -UI:None "-UniqueID:$id") ;;
      extension) command=("$scratch/product/build1/QuenorInstaller" -UI:None) ;;
      xdelta)
        "$scratch/product/build1/QuenorInstaller" -UI:None 2>/dev/null
        command=("$scratch/product/build2/QuenorInstaller" -UI:None) ;;
    esac
    python3 -c "$watcher" "$temp" "$pose" "$host" "$QUENOR_MACHINE_ROOT" >"$scratch/watched" &
    watching=$!
    until grep -q watching "$scratch/watched"; do sleep 0.01; done
    code=0
    "${command[@]}" 2>"$scratch/stderr" || code=$?
    [ $pose = removal ] && wait_for_copies
    wait "$watching" || true
    did=$(sed -n 2p "$scratch/watched")
    posed=0
    case $did in [1-9]*) posed=1 ;; esac
    [ $pose = removal ] && case $did in *", "[1-9]*" refused") posed=1 ;; esac
    landed=$((landed + posed))
    harm=0
    verdict="no mark"
    if [ -s "$mark" ]; then
      verdict="MARKED: $(sort -u "$mark" | tr '\n' ' ')"
      marked=$((marked + 1))
      harm=1
    fi
    death=""
    if [ "$code" -gt 128 ]; then
      death="; KILLED BY SIGNAL $((code - 128))"
      dead=$((dead + 1))
      harm=1
    fi
    product=""
    if [ $pose = removal ]; then
      product="; product removed"
      if [ -n "$(installed_id)" ]; then
        product="; PRODUCT STILL INSTALLED"
        left=$((left + 1))
        harm=1
      fi
    fi
    trial_run "$pose" "$posed" "$harm"
    echo "$pose $run: $did; exit $code; $verdict$death$product"
    console_lines "$scratch/stderr"
  done
  echo "$pose: $runs runs, $landed posed: $marked left the mark, $dead killed by a signal, $left left the product installed"
  signalled=$((signalled + dead))
done
echo "signal deaths: $signalled"
trial_end
