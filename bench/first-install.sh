#!/usr/bin/env bash
# Times first unattended installs of the demo product (-UI:None, start to exit, each on a fresh machine root) by
# one or more builds taking turns, beside "unzip -q" of the same packages, and prints for each build the medians
# of the wall time, of the CPU time (user and system, the kernel's accounting of the run's processes through
# /usr/bin/time) and of install/unzip. The builds are release build folders: build/release by default (built
# first, as scripts/demo.sh builds it), or an older commit's, which bench/build-commit.sh makes.
# --strace: also the system calls a file, (calls for the product - calls for the demo product) / its files, of
#   the install (strace -f -c, futex and mprotect aside) and of unzip.
# --checkpoint: also how long a checkpoint of the registry store's write-ahead log takes after the install
#   (sqlite3, PRAGMA wal_checkpoint(TRUNCATE)), the cost the store leaves to a later run.
# --files N --per-folder M: the demo product with N more small files, M to a folder (DemoProduct's options).
# The data lies under $TMPDIR (/tmp) unless --data names a folder.
# Usage: bench/first-install.sh [--runs N (7)] [--files N --per-folder M] [--strace] [--checkpoint]
#   [--data folder] [build dir...]
set -euo pipefail

runs=7 product=() strace=false checkpoint=false data_parent=${TMPDIR:-/tmp}
while [ $# -gt 0 ]; do
  case $1 in
    --runs) runs=$2; shift ;;
    --files | --per-folder) product+=("$1" "$2"); shift ;;
    --strace) strace=true ;;
    --checkpoint) checkpoint=true ;;
    --data) data_parent=$(realpath "$2"); shift ;;
    *) break ;;
  esac
  shift
done
builds=()
for build in "$@"; do builds+=("$(realpath "$build")"); done
cd "$(dirname "$0")/.."
if [ ${#builds[@]} -eq 0 ]; then
  builds=("$PWD/build/release")
  cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF >/dev/null
  cmake --build build/release --target QuenorInstaller DemoProduct machine-reg xdelta >/dev/null
fi

data=$(mktemp -d "$data_parent/quenor-first-install-XXXXXX")
trap 'rm -rf "$data"' EXIT
export QUENOR_MACHINE_ROOT="$data/machine"

median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
now() { date +%s.%N; }
files_of() { for package in "$1/build1/Quenor Cache"/*.cache; do unzip -Z1 "$package"; done | grep -vc '/$'; }

# fresh <build> <product>: a new machine root posed as the product expects it.
fresh() {
  rm -rf "$QUENOR_MACHINE_ROOT"
  mkdir -p "$QUENOR_MACHINE_ROOT"
  "$1/platform/machine-reg/machine-reg" import "$2/machine.reg"
}

# The system calls of a command, each process's summed, futex and mprotect aside.
calls() {
  strace -f -c -o "$data/calls" "$@" >/dev/null 2>&1 || true
  awk '$4 ~ /^[0-9]+$/ && $NF != "futex" && $NF != "mprotect" && $NF != "total" {sum += $4} END {print sum}' \
    "$data/calls"
}
unzip_all() { for package in "$1/build1/Quenor Cache"/*.cache; do unzip -q -o "$package" -d "$2"; done; }

for i in "${!builds[@]}"; do
  "${builds[i]}/tools/demo-product/DemoProduct" --installer "${builds[i]}/wizard/QuenorInstaller" "${product[@]}" \
    "$data/product$i" >/dev/null
  walls[i]="" cpus[i]="" checkpoints[i]=""
done
unzips=()

# Each round every build installs once and unzip runs once, the one going first changing from round to round.
turns=$((${#builds[@]} + 1))
for round in $(seq "$runs"); do
  for step in $(seq 0 $((turns - 1))); do
    i=$(((round + step) % turns))
    if [ "$i" = "${#builds[@]}" ]; then
      rm -rf "$data/unzipped"
      sync
      start=$(now)
      unzip_all "$data/product0" "$data/unzipped"
      unzips+=("$(echo "$(now) - $start" | bc)")
      continue
    fi
    fresh "${builds[i]}" "$data/product$i"
    sync
    start=$(now)
    /usr/bin/time -f '%U %S' -o "$data/cpu" "$data/product$i/build1/QuenorInstaller" -UI:None 2>/dev/null
    walls[i]+=" $(echo "$(now) - $start" | bc)"
    cpus[i]+=" $(awk '{print $1 + $2}' "$data/cpu")"
    if $checkpoint; then
      start=$(now)
      sqlite3 "$QUENOR_MACHINE_ROOT/system/registry.db" 'PRAGMA wal_checkpoint(TRUNCATE);' >/dev/null
      checkpoints[i]+=" $(echo "($(now) - $start) * 1000" | bc)"
    fi
  done
done

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; data on $(findmnt -n -o SOURCE,FSTYPE -T "$data")"
unzip_time=$(median "${unzips[@]}")
for i in "${!builds[@]}"; do
  # shellcheck disable=SC2086
  wall=$(median ${walls[i]}) cpu=$(median ${cpus[i]})
  printf '%s: %d files, install %.3f s wall, %.3f s CPU, unzip %.3f s, install/unzip %.2f (medians of %d)\n' \
    "${builds[i]}" "$(files_of "$data/product$i")" "$wall" "$cpu" "$unzip_time" "$(echo "$wall / $unzip_time" | bc -l)" \
    "$runs"
  # shellcheck disable=SC2086
  $checkpoint && printf '  a checkpoint of the store after it: %.1f ms\n' "$(median ${checkpoints[i]})"
  if $strace; then
    "${builds[i]}/tools/demo-product/DemoProduct" --installer "${builds[i]}/wizard/QuenorInstaller" "$data/demo$i" \
      >/dev/null
    fresh "${builds[i]}" "$data/demo$i"
    base=$(calls "$data/demo$i/build1/QuenorInstaller" -UI:None)
    fresh "${builds[i]}" "$data/product$i"
    more=$(calls "$data/product$i/build1/QuenorInstaller" -UI:None)
    files=$(($(files_of "$data/product$i") - $(files_of "$data/demo$i")))
    rm -rf "$data/unzipped"
    unzip_base=$(calls bash -c "$(declare -f unzip_all); unzip_all '$data/demo$i' '$data/unzipped'")
    rm -rf "$data/unzipped"
    unzip_more=$(calls bash -c "$(declare -f unzip_all); unzip_all '$data/product$i' '$data/unzipped'")
    [ "$files" -gt 0 ] || { echo "  --strace needs --files" >&2; continue; }
    printf '  system calls a file: install %.1f, unzip %.1f\n' "$(echo "($more - $base) / $files" | bc -l)" \
      "$(echo "($unzip_more - $unzip_base) / $files" | bc -l)"
  fi
done
