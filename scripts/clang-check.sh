#!/usr/bin/env bash
# Has clang 14 check every source of the tree, tests and benchmarks included, without generating code:
# the fuzz build compiles only part of the tree with clang, and a construct that only g++ takes (such
# as parenthesised aggregate initialisation) must not wait for someone to fuzz the rest. Prints the
# errors and warnings of each file and exits 1 when there are any. JOBS at once (default: every core).
# Usage: scripts/clang-check.sh [PATTERN]
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --fuzz
build=${QUENOR_CLANG_CHECK_BUILD:-build/clang-check}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DQUENOR_TESTS=ON -DQUENOR_BENCHMARKS=ON -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null

# Each compile command with its output replaced by -fsyntax-only. Sources generated at build time (the
# image resources, data alone) do not exist yet: they are left out, also from the batches of the unity
# build, which are checked as copies without them. PATTERN, when given, keeps only the sources (or
# batches) that name it.
pattern=${1:-}
unity="$PWD/$build/syntax-unity"
mkdir -p "$unity"
sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$build/compile_commands.json" |
  sed -e 's/\\"/"/g' -e 's/\\\\/\\/g' -e 's/ -o [^ ]* / -fsyntax-only /' |
  while IFS= read -r command; do
    source=${command##* }
    if [[ $source == */Unity/*.cxx ]]; then
      batch="$unity/$(basename "$(dirname "$(dirname "$source")")")-$(basename "$source")"
      while IFS= read -r line; do
        if [[ $line =~ ^#include\ \"(.*)\"$ ]] && [ ! -e "${BASH_REMATCH[1]}" ]; then continue; fi
        printf '%s\n' "$line"
      done <"$source" >"$batch"
      if grep -q -- "$pattern" "$batch"; then printf '%s\n' "${command% *} $batch"; fi
    elif [ -e "$source" ] && [[ $source == *"$pattern"* ]]; then
      printf '%s\n' "$command"
    fi
  done >"$build/syntax-commands.txt"

mkdir -p "$build/syntax-errors"
rm -f "$build"/syntax-errors/*
check() {
  local log
  log="$1/syntax-errors/$(echo "$2" | md5sum | cut -c1-16).log"
  (cd "$1" && sh -c "$2") >"$log" 2>&1 || true
  [ -s "$log" ] || rm -f "$log"
}
export -f check
tr '\n' '\0' <"$build/syntax-commands.txt" |
  xargs -0 -P "${JOBS:-$(nproc)}" -I{} bash -c 'check "$0" "$1"' "$build" {}

if compgen -G "$build/syntax-errors/*.log" >/dev/null; then
  cat "$build"/syntax-errors/*.log
  echo "clang 14 rejects or warns about the files above" >&2
  exit 1
fi
echo "clang 14 takes all $(wc -l <"$build/syntax-commands.txt") sources"
