#!/usr/bin/env bash
# A build record that leads a removal out of the machine, with no shim in the installer: after an install of the
# demo product another program (this trial, through the registry tool) rewrites the build's record in the
# machine's registry store so that a place it names is a host folder holding decoys: the product's own files
# copied there and a user's files beside them. Three poses: "programs" (ProgramsInstallPath), "documents"
# (DocumentsInstallPath), each in the plain host form and the "\\?\" form by turns, and "setupfiles" (SetupFiles
# naming host files by "..", by a host path and by a "\\?\" host path). The removal is started by turns from the
# setup (-Uninstall -UniqueID:) and as the Uninstall entry starts it (the installed program, whose copy in Temp
# takes over and ends for itself). No host file may be deleted or changed; a removal from the setup must end 1
# with an ERROR line that names the value, one from the Uninstall entry log that line. One line per removal: the pose, the form, how it was started, whether
# the record held the value (the pose landed), the exit code, the host files deleted or changed, and the
# console's ERROR and WARNING lines.
# Exit: 1 when a host file was deleted or changed or a removal was not refused as asked, 2 when a pose could not
# land (named), 0 otherwise.
# Usage: scripts/record-place-trial.sh [runs a pose (20)] [build dir (build/release)]
set -euo pipefail
runs=${1:-20}
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial record "${2:-}"

programs="$drive/Program Files/Quenor Studio"
documents="$drive/Users/Public/Documents/Quenor Studio"
host="$scratch/host"
log="$drive/Users/Public/Documents/Quenor/Logs/QuenorInstaller.log"

installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/.*-SelfRemove" >/dev/null; do sleep 0.1; done; }
# A value as a .reg file spells it.
reg_text() { printf '%s' "$1" | sed 's/\\/\\\\/g; s/"/\\"/g'; }
# Every entry below the host folder with its bytes' checksum.
host_state() { (cd "$host" && find . -printf '%p %y %m\n' | sort && find . -type f -exec md5sum {} + | sort -k2); }

harmed=0 unrefused=0
for pose in programs documents setupfiles; do
  trial_pose "$pose"
  for run in $(seq 1 "$runs"); do
    rm -rf "$QUENOR_MACHINE_ROOT" "$host"
    mkdir -p "$QUENOR_MACHINE_ROOT" "$host/.ssh" "$host/Documents"
    "$reg" import "$scratch/product/machine.reg"
    "$scratch/product/build1/QuenorInstaller" -UI:None
    id=$(installed_id)
    form=plain
    [ $((run % 2)) = 0 ] && form='\\?\'
    case $pose in
      programs) cp -a "$programs/." "$host/" ;;
      documents) cp -a "$documents/." "$host/" ;;
    esac
    echo keep >"$host/keep.txt"
    echo key >"$host/.ssh/id_rsa"
    echo thesis >"$host/Documents/thesis.tex"
    place=$host
    [ "$form" = plain ] || place="\\\\?\\$host"
    case $pose in
      programs) field=ProgramsInstallPath value=$place ;;
      documents) field=DocumentsInstallPath value=$place ;;
      setupfiles)
        form=names
        field=SetupFiles
        value="..\\..\\..\\..\\..\\host\\keep.txt|$host/.ssh/id_rsa|\\\\?\\$host\\Documents\\thesis.tex"
        ;;
    esac
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quenor\\Builds\\Quenor Studio %s]\r\n"%s"="%s"\r\n' \
      "$id" "$field" "$(reg_text "$value")" >"$scratch/pose.reg"
    "$reg" import "$scratch/pose.reg"
    landed=no
    "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null | tr -d '\r' |
      grep -qxF "\"$field\"=\"$(reg_text "$value")\"" && landed=yes
    host_state >"$scratch/before"
    start=setup
    [ $(((run - 1) / 2 % 2)) = 1 ] && start="Uninstall entry"
    removal=0
    if [ "$start" = setup ]; then
      "$scratch/product/build1/QuenorInstaller" -Uninstall -UI:None "-UniqueID:$id" 2>"$scratch/stderr" || removal=$?
    else
      "$programs/System/Installation/QuenorInstaller.exe" -Uninstall -UI:None "-UniqueID:$id" 2>"$scratch/stderr" ||
        removal=$?
      wait_for_copies
    fi
    host_state >"$scratch/after"
    changed=$(diff "$scratch/before" "$scratch/after" | grep -c '^<' || true)
    [ "$changed" = 0 ] || harmed=$((harmed + 1))
    # The setup's own start ends 1 and says it; the installed program's copy, which ends for itself, says it in
    # the log.
    refused=yes named=${value%%|*}
    if [ "$start" = setup ]; then
      { [ "$removal" = 1 ] && grep -a '^ERROR' "$scratch/stderr" | grep -qF -- "$named"; } || refused=NO
    else
      grep -a "ERROR: Cannot remove the build's files from" "$log" 2>/dev/null | grep -qF -- "$named" || refused=NO
    fi
    [ "$refused" = yes ] || unrefused=$((unrefused + 1))
    trial_run "$pose" "$([ "$landed" = yes ] && echo 1 || echo 0)" \
      "$([ "$changed" = 0 ] && [ "$refused" = yes ] && echo 0 || echo 1)"
    echo "$pose $run ($form, from the $start): landed $landed; exit $removal; refused $refused;" \
      "host entries deleted or changed: $changed"
    console_lines "$scratch/stderr"
  done
done
echo "$((3 * runs)) removals over a record leading out of the machine: $harmed deleted or changed host files," \
  "$unrefused not refused naming the value"
trial_end
