#!/usr/bin/env bash
# Times whole unattended runs of QuenorInstaller (-UI:None, from start to exit) beside the tools a user would
# otherwise take, on the same data in the same run: the install beside "unzip -q" of the same packages and
# "cp -r" of the installed tree, and the removal (-Uninstall, waiting for every copy of the installer it
# starts) beside "rm -rf" of that copy. One line per product: the demo product as it ships, the demo
# product with 1,000 and with 16,000 small files in one folder, with 5,000, 20,000 and 40,000 small files
# 250 to a folder, and a large product (20,000 small files and 4 of 50 MB). Targets: install/unzip at most 1
# for the small-file and large products, demo install/cp at most 4, removal/rm at most 1, and removal per
# file the same at 1,000 and 16,000 files. "start-up alone" is a run that only starts, makes its window and
# finds nothing to remove. Then the registration and removal of the 141 document types (target: 10 ms
# each), and the extraction of a 7z payload of 5,000 small files (Deflate and LZMA2) beside "7zz x"
# (target: at most 1).
# The data lives under $TMPDIR (/tmp): measure on the kind of file system users have, a journaled ext4 or the
# like. On ext4 without a journal a file made within a minute of many deletions costs the kernel a scan of
# the recently deleted inodes, and with "discard" every deletion waits for the disk, which times the file
# system rather than the programs.
# --one-folder: only the 16,000 files in one folder, in QUENOR_BENCH_RUNS rounds (target: install/unzip at most
# 1.2), for looking at the cost that lies around each file when one folder's files are made one by one.
# --data <folder>: the folder the products, machine roots and unzipped copies go in (instead of $TMPDIR), for
# instance a journaled ext4 made in a file and mounted through a loop device when the host's disk is not one:
#   truncate -s 3G ext4.img && mkfs.ext4 -q -F ext4.img && mkdir -p <folder> && mount -o loop ext4.img <folder>
# Usage: [QUENOR_BENCH_RUNS=n] [TMPDIR=folder] bench/run-install-bench.sh [--one-folder] [--data folder] [build dir]
set -euo pipefail

one_folder=false
data_parent=${TMPDIR:-/tmp}
while [ $# -gt 0 ]; do
  case $1 in
    --one-folder) one_folder=true ;;
    --data) data_parent=$(realpath "$2"); shift ;;
    *) break ;;
  esac
  shift
done
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF -DQUENOR_BENCHMARKS=ON >/dev/null
targets=(QuenorInstaller DemoProduct machine-reg)
$one_folder || targets+=(bench_RegistryBench bench_ArchiveBench)
cmake --build "$build" --target "${targets[@]}" >/dev/null

data=$(mktemp -d "$data_parent/quenor-install-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT
reg="$build/platform/machine-reg/machine-reg"

now() { date +%s.%N; }
since() { echo "$(now) - $1" | bc; }

# Runs a program and returns once it and every process it started have ended: the installed uninstaller
# hands the removal to a copy of itself that outlives it. Perl makes itself the subreaper of them all, so the
# end of the last one is known at once; looking for them now and then (pgrep, a pause) added 10-20 ms.
case $(uname -m) in
  x86_64) prctl=157 ;;
  aarch64) prctl=167 ;;
  *) prctl= ;;
esac
run_and_wait_for_all() {
  if [ -z "$prctl" ]; then
    "$@"
    while pgrep -f -- "$QUENOR_MACHINE_ROOT/" >/dev/null; do sleep 0.01; done
    return
  fi
  # 36: PR_SET_CHILD_SUBREAPER.
  perl -e 'syscall('"$prctl"', 36, 1, 0, 0, 0) == 0 or die "prctl: $!\n";
    defined(my $pid = fork) or die "fork: $!\n";
    if (!$pid) { exec @ARGV or die "$ARGV[0]: $!\n"; }
    while (wait > 0) {}' "$@"
}

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

time_install() {
  sync
  local start
  start=$(now)
  "$1/product/build1/QuenorInstaller" -UI:None 2>/dev/null
  install=$(since "$start")
}

time_unzip() {
  sync
  local start
  start=$(now)
  for package in "$1/product/build1/Quenor Cache"/*.cache; do unzip -q -o "$package" -d "$1/unzipped"; done
  unzip_time=$(since "$start")
}

# round <folder> install-first|unzip-first: one round on a fresh machine root; sets startup, install,
# unzip_time, cp_time, removal, rm_time.
round() {
  local dir=$1
  export QUENOR_MACHINE_ROOT="$dir/machine"
  rm -rf "$QUENOR_MACHINE_ROOT" "$dir/unzipped" "$dir/copied"
  mkdir -p "$QUENOR_MACHINE_ROOT" "$dir/unzipped"
  "$reg" import "$dir/product/machine.reg"

  # The fixed cost of every run: the program starts, makes its (hidden) window and finds no installed
  # product to remove.
  local start
  start=$(now)
  "$dir/product/build1/QuenorInstaller" -Uninstall -UI:None 2>/dev/null || true
  startup=$(since "$start")

  # Files deleted a moment ago slow down the next files made on this filesystem (the previous round's trees
  # went just now), so the install and unzip take turns at going first.
  if [ "$2" = install-first ]; then
    time_install "$dir"
    time_unzip "$dir"
  else
    time_unzip "$dir"
    time_install "$dir"
  fi

  sync
  start=$(now)
  cp -r "$QUENOR_MACHINE_ROOT/drive_c" "$dir/copied"
  cp_time=$(since "$start")

  # The removal as the Uninstall entry starts it: the installed uninstaller with the product's unique id.
  local id uninstaller
  id=$("$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' | sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1)
  uninstaller="$QUENOR_MACHINE_ROOT/drive_c/Program Files/Quenor Studio/System/Installation/QuenorInstaller.exe"
  sync
  start=$(now)
  run_and_wait_for_all "$uninstaller" -Uninstall "-UniqueID:$id" -UI:None 2>/dev/null
  removal=$(since "$start")
  if [ -n "$(find "$QUENOR_MACHINE_ROOT/drive_c" -name '*.SchLib' -print -quit)" ]; then
    echo "$dir: the removal left files behind" >&2
    exit 1
  fi

  sync
  start=$(now)
  rm -rf "$dir/copied"
  rm_time=$(since "$start")
}

# measure <label> <rounds> [DemoProduct arguments...]: the medians of the rounds.
measure() {
  local label=$1 rounds=$2
  shift 2
  local dir="$data/$label"
  "$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" "$@" "$dir/product" >/dev/null
  local files
  files=$(for package in "$dir/product/build1/Quenor Cache"/*.cache; do unzip -Z1 "$package"; done | grep -vc '/$')

  local startups=() installs=() unzips=() cps=() removals=() rms=()
  for i in $(seq "$rounds"); do
    round "$dir" "$([ $((i % 2)) = 1 ] && echo install-first || echo unzip-first)"
    startups+=("$startup") installs+=("$install") unzips+=("$unzip_time") cps+=("$cp_time") removals+=("$removal")
    rms+=("$rm_time")
  done
  startup=$(median "${startups[@]}") install=$(median "${installs[@]}") unzip_time=$(median "${unzips[@]}")
  cp_time=$(median "${cps[@]}")
  removal=$(median "${removals[@]}") rm_time=$(median "${rms[@]}")

  printf '%-22s %6d files  install %7.3fs  unzip %7.3fs  cp -r %7.3fs  removal %7.3fs (%5.0f us/file)  rm -rf %7.3fs' \
    "$label" "$files" "$install" "$unzip_time" "$cp_time" "$removal" "$(echo "$removal * 1000000 / $files" | bc -l)" \
    "$rm_time"
  printf '  install/unzip %5.2f  install/cp %5.2f  removal/rm %5.2f  start-up alone/cp %5.2f\n' \
    "$(echo "$install / $unzip_time" | bc -l)" "$(echo "$install / $cp_time" | bc -l)" \
    "$(echo "$removal / $rm_time" | bc -l)" "$(echo "$startup / $cp_time" | bc -l)"
  rm -rf "$dir"
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores; data on $(findmnt -n -o SOURCE,FSTYPE,OPTIONS -T "$data")"
# Rounds per product (QUENOR_BENCH_RUNS, 10 by default; the largest product takes a third of them, an even
# number so that the install and unzip go first equally often): each figure is the median of its rounds,
# since a run of a few milliseconds varies with the machine's load.
runs=${QUENOR_BENCH_RUNS:-10}
if $one_folder; then
  measure "16,000 in one folder" "$runs" --files 16000 --per-folder 16000
  exit 0
fi
measure "demo product" "$runs"
measure "1,000 in one folder" "$runs" --files 1000 --per-folder 1000
few=$(( (runs / 3 + 1) / 2 * 2 ))
measure "16,000 in one folder" "$few" --files 16000 --per-folder 16000
measure "5,000 small files" "$runs" --files 5000 --per-folder 250
measure "20,000 small files" "$runs" --files 20000 --per-folder 250
measure "40,000 small files" "$few" --files 40000 --per-folder 250
measure "large product" "$few" --files 20000 --per-folder 250 --large 4 --large-mb 50

# The document types as the extension writes and removes them, each a batch of the registry store.
"$build/bench/bench_RegistryBench" --benchmark_filter=DocumentFileTypes --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true 2>/dev/null |
  awk '/_median/ {sub("BM_", "", $1); sub("_median", "", $1); printf "%-30s %8.2f ms (median of '"$runs"', 141 types)\n", $1, $2}'

# extract7z <method>: the median of rounds of the engine's extraction of a payload of 5,000 small files and
# of "7zz x", taking turns at going first.
extract7z() {
  local dir="$data/7z-$1"
  mkdir -p "$dir/content"
  for folder in $(seq 1 20); do
    mkdir -p "$dir/content/dir$folder"
    for i in $(seq 1 250); do
      head -c $((1000 + (i * 997 + folder * 131) % 15000)) /dev/urandom | base64 -w 100 >"$dir/content/dir$folder/file$i.txt"
    done
  done
  (cd "$dir/content" && 7zz a -t7z "-m0=$1" -bd -y "$dir/payload.7z" . >/dev/null)
  local ours=() theirs=() start i
  for i in $(seq "$runs"); do
    for who in $([ $((i % 2)) = 1 ] && echo "ours 7zz" || echo "7zz ours"); do
      if [ "$who" = ours ]; then
        ours+=("$(QUENOR_BENCH_DATA="$dir" "$build/bench/bench_ArchiveBench" --benchmark_filter=BM_Extract7zPayload \
          --benchmark_format=csv 2>/dev/null | awk -F, '/BM_Extract7zPayload/ {print $3 / 1000}')")
      else
        rm -rf "$dir/7zz"
        sync
        start=$(now)
        7zz x -y "-o$dir/7zz" "$dir/payload.7z" >/dev/null
        theirs+=("$(since "$start")")
      fi
    done
  done
  local mine peer
  mine=$(median "${ours[@]}") peer=$(median "${theirs[@]}")
  printf '7z payload, 5,000 small files, %-7s extract %7.3fs  7zz x %7.3fs  extract/7zz %5.2f\n' "$1:" "$mine" "$peer" \
    "$(echo "$mine / $peer" | bc -l)"
  diff -r "$dir/content" "$dir/out/7z"
  rm -rf "$dir"
}
extract7z Deflate
extract7z LZMA2
