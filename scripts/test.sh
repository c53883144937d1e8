#!/usr/bin/env bash
# Installs what is needed, builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs the whole test suite. Extra arguments go to ctest (for example: -L engine).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
build=${QUENOR_TEST_BUILD:-build/asan}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQUENOR_SANITIZE=ON -DQUENOR_TESTS=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
# Only the platform layer calls the host's file system, starts programs or loads libraries, as the objects built show;
# and every file the compiler read goes down the layers, whatever form the include took.
bash scripts/check-symbols.sh "$build"
bash scripts/check-layers.sh --built "$build"

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure --timeout 1500 "$@"
