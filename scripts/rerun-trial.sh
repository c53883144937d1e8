#!/usr/bin/env bash
# What a person alone meets when a setup runs again, unattended, on the release build: a build that came by patch
# with one byte of a file changed (named, never called whole), the same with a description written before the
# digests were kept (the files named as not checked, exit code 3), one bad number and one byte that makes the
# installed description no XML (named; the same build's setup mends, its removal removes), a configuration of
# 1 GiB (one ERROR, unread), and a disk with room for the product's files alone (refused before anything is
# written). One line per case: the exit code, the seconds, the verdict, and the run's ERROR and WARNING lines.
# Ends 1 when a case went wrong, 0 otherwise (trial_end).
# Usage: scripts/rerun-trial.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial rerun "${1:-}"
product="$drive/Program Files/Quenor Studio"
description="$product/System/Installation/Installation.Release"
b1="$scratch/product/build1/QuenorInstaller" b2="$scratch/product/build2/QuenorInstaller"
fresh() {
  rm -rf "$QUENOR_MACHINE_ROOT"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$reg" import "$scratch/product/machine.reg"
}
id() { "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' | sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1; }
# case <label> <expected exit code> <what the console must say> <program and arguments...>
case_() {
  local label=$1 expected=$2 said=$3 code=0 start
  shift 3
  start=$(date +%s.%N)
  "$@" 2>"$scratch/stderr" >/dev/null || code=$?
  local seconds verdict=right
  seconds=$(echo "$(date +%s.%N) - $start" | bc | cut -c1-5)
  [ "$code" = "$expected" ] || verdict="WRONG exit code"
  [ -z "$said" ] || grep -aq -- "$said" "$scratch/stderr" || verdict="${verdict/right/}WRONG words"
  grep -aq 'found whole' "$scratch/stderr" && verdict="WRONG: called whole"
  echo "$label: exit $code in ${seconds}s; $verdict"
  console_lines "$scratch/stderr"
  trial_run "$label" 1 "$(case $verdict in *WRONG*) echo 1 ;; *) echo 0 ;; esac)"
}
not() { ! "$@"; }
# expect <what went wrong> <what went right> <test...>: what the case before left, wrong when the test fails.
expect() {
  local wrong=$1 right=$2
  shift 2
  if "$@"; then
    echo "    $right"
  else
    echo "    WRONG: $wrong"
    trial_run "what a case left" 1 1
  fi
}

fresh
"$b1" -UI:None 2>/dev/null
"$b2" -UI:None -Update "-UniqueID:$(id)" 2>/dev/null
core="$product/Bin/Core.dll"
printf '\x21' | dd of="$core" bs=1 seek=$(($(stat -c %s "$core") / 2)) conv=notrunc status=none
before=$(sha256sum "$core")
case_ "patched build, one byte of Core.dll changed" 1 'Core.dll (its content differs)' "$b2" -UI:None
sed -i 's/ md5="[0-9A-F]\{32\}"\/>/\/>/' "$description"
case_ "the same, a description without digests" 3 'could not be checked' "$b2" -UI:None
expect "Core.dll was written over unchecked" "Core.dll left as it was, never written over unchecked" \
  [ "$(sha256sum "$core")" = "$before" ]

fresh
"$b1" -UI:None 2>/dev/null
sed -i '0,/fileSize="[0-9]*"/s//fileSize="1e30"/' "$description"
case_ "fileSize=\"1e30\", another build's setup" 1 'attribute "fileSize"' "$b2" -UI:None -Update "-UniqueID:$(id)"
case_ "fileSize=\"1e30\", the same build's setup" 0 '' "$b1" -UI:None
expect "the description was not written back" "written back whole" not grep -q 1e30 "$description"
sed -i '0,/<packages>/s//<!ackages>/' "$description"
case_ "one byte makes it no XML, the same build's removal" 0 '' "$b1" -Uninstall -UI:None "-UniqueID:$(id)"
expect "the build stayed" "the build is removed" [ ! -e "$product/QuenorStudio.exe" ]

fresh
truncate -s 1G "$scratch/huge.cfg"
case_ "a configuration of 1 GiB" 1 'more than such a file ever does' "$b1" -UI:None "-Config:$scratch/huge.cfg"
case_ "a disk with 400 KB free (the product's files: about 150 KB)" 1 'is required on disk C' \
  env QUENOR_DISK_FREE_BYTES=409600 "$b1" -UI:None
expect "something was written" "nothing written" [ ! -e "$product" ]
trial_end
