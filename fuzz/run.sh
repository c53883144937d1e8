#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and AddressSanitizer and runs each for SECONDS (default 60),
# seeded from tests/data. A crash fails the run; the input that caused it is kept in fuzz/crashes/<target>/.
# Usage: fuzz/run.sh [SECONDS] [TARGET...]
# Only the fuzz targets and the libraries they link are built and fuzzed, JOBS at once (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
  targets=(Description InstalledRecord Configuration Zip SevenZip FormText Ini RegFile SoapReply)

# Everything the script uses (cmake, ninja, clang, libFuzzer, zip, 7zz): a fresh machine gets it here.
bash scripts/install-deps.sh --fuzz

build=${QUENOR_FUZZ_BUILD:-build/fuzz}
# Absolute, so that the seed archives made from tests/data land in it however it was given.
mkdir -p "$build" && build=$(cd "$build" && pwd)
# Line tables only: a crash's stack still names file and line, and the build is a good part cheaper.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DQUENOR_FUZZ=ON -DQUENOR_TESTS=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

# Seeds: the files of tests/data that the reader takes, and archives made of them.
seeds() {
  case "$1" in
    Description | InstalledRecord) ls tests/data/engine/*.xml ;;
    Configuration) ls tests/data/fuzz/Configuration.xml ;;
    Zip) echo "$build/seeds/data.zip" ;;
    SevenZip) echo "$build/seeds/data.7z" ;;
    FormText) ls tests/data/platform/vcl/*.layout ;;
    Ini) ls tests/data/fuzz/*.ini ;;
    RegFile) ls tests/data/fuzz/*.reg ;;
    SoapReply) ls tests/data/fuzz/SoapReply.xml tests/data/webservices/*.xml ;;
  esac
}
mkdir -p "$build/seeds"
rm -f "$build/seeds/data.zip" "$build/seeds/data.7z"
(cd tests/data && zip -q -r "$build/seeds/data.zip" engine/Patch.source.xml fuzz)
(cd tests/data && 7zz a -bd -y "$build/seeds/data.7z" engine/Patch.source.xml fuzz >/dev/null)

# Fuzzes one target for the given seconds; on a crash prints the end of its log and fails.
fuzz_one() {
  local target=$1
  local corpus="$build/corpus/$target" crashes="fuzz/crashes/$target"
  mkdir -p "$corpus" "$crashes"
  for seed in $(seeds "$target"); do cp -f "$seed" "$corpus/"; done
  if ! "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
    -print_final_stats=1 -artifact_prefix="$crashes/" "$corpus" 2>"$build/$target.log"; then
    tail -n 60 "$build/$target.log"
    echo "fuzz_$target failed; its input is in $crashes/" >&2
    return 1
  fi
  echo "== $target: ${seconds} s"
  grep -E "^stat::number_of_executed_units|^Done" "$build/$target.log" || true
}

# Each target is single-threaded: JOBS of them fuzz side by side, each for its full time.
status=0
running=0
for target in "${targets[@]}"; do
  if [ "$running" -ge "${JOBS:-$(nproc)}" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
  fuzz_one "$target" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
