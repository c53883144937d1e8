#!/usr/bin/env bash
# Times the engine's archive work against the reference tools on the same data: extracting a 7z payload
# (against "7z x"), extracting a ZIP package (against "unzip") and applying a delta patch (against
# "xdelta3 -d"). Builds the benchmark in release mode first. Usage: bench/run-archive-bench.sh [build dir]
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/bench}
runs=${QUENOR_BENCH_RUNS:-5}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUENOR_BENCHMARKS=ON -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" --target bench_ArchiveBench

sevenzip=$(command -v 7z || command -v 7za || command -v 7zz)
data=$(mktemp -d "${TMPDIR:-/tmp}/quenor-archive-bench-XXXXXX")
trap 'rm -rf "$data"' EXIT

# A product-like tree: many small text-like files and a few large ones.
mkdir -p "$data/content"
for i in $(seq 1 400); do
  mkdir -p "$data/content/dir$((i % 20))"
  head -c $((3072 + (i * 997) % 45000)) /dev/urandom | base64 -w 100 > "$data/content/dir$((i % 20))/file$i.txt"
done
for i in 1 2 3 4; do head -c 4000000 /dev/urandom > "$data/content/large$i.bin"; done
(cd "$data/content" && "$sevenzip" a -t7z -bd -y "$data/payload.7z" . >/dev/null)
(cd "$data/content" && zip -q -r "$data/package.zip" .)
# A 32 MB file and a new version with changes spread over it.
head -c 24000000 /dev/urandom | base64 -w 100 > "$data/old.bin"
{ head -c 10000000 "$data/old.bin"; head -c 200000 /dev/urandom; head -c 25100000 "$data/old.bin" | tail -c 15000000
  head -c 225000 /dev/urandom | base64; tail -c 6000000 "$data/old.bin"; } > "$data/new.bin"
xdelta3 -e -f -s "$data/old.bin" "$data/new.bin" "$data/patch.vcdiff"
echo "data: $(du -sh "$data/content" | cut -f1) in $(find "$data/content" -type f | wc -l) files;" \
  "payload.7z $(du -h "$data/payload.7z" | cut -f1), package.zip $(du -h "$data/package.zip" | cut -f1)," \
  "patch $(du -h "$data/patch.vcdiff" | cut -f1) for a $(du -h "$data/new.bin" | cut -f1) file"

echo "== the engine (Google Benchmark)"
QUENOR_BENCH_DATA="$data" "$build/bench/bench_ArchiveBench" --benchmark_repetitions="$runs" \
  --benchmark_report_aggregates_only=true

# The engine's results are the data themselves.
diff -r "$data/content" "$data/out/7z"
diff -r "$data/content" "$data/out/zip"
cmp "$data/new.bin" "$data/out/patched.bin"

# The mean wall time of a command over $runs runs, with the output folder emptied before each.
reference() {
  local name=$1 out=$2
  shift 2
  local total=0
  for _ in $(seq 1 "$runs"); do
    rm -rf "$out"
    mkdir -p "$out"
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    total=$((total + end - start))
  done
  local tenths=$((total / runs / 100000))
  printf '%-28s %6d.%d ms (mean of %d)\n' "$name" $((tenths / 10)) $((tenths % 10)) "$runs"
}

echo "== the reference tools"
reference "$(basename "$sevenzip") x payload.7z" "$data/ref/7z" "$sevenzip" x -y -bd -o"$data/ref/7z" "$data/payload.7z"
reference "unzip package.zip" "$data/ref/zip" unzip -q -o "$data/package.zip" -d "$data/ref/zip"
reference "xdelta3 -d patch" "$data/ref/x" xdelta3 -d -f -s "$data/old.bin" "$data/patch.vcdiff" "$data/ref/x/new.bin"
cmp "$data/ref/x/new.bin" "$data/new.bin"
