#!/usr/bin/env bash
# Builds the trials' shims (libraries preloaded into the installer) and helper programs from their sources here,
# into <repository>/build/shims, each again only when its source or shim.h is newer than what was built. Each
# source's header says what it poses and how it reports.
# Sourced by a trial: `shim NAME` builds one and prints its path (NAME.so for a shim, NAME for a program).
# Run: scripts/shims/build.sh [NAME...] builds those (all by default) and prints their paths.
shims_source=$(realpath "$(dirname "${BASH_SOURCE[0]}")")
shims_built="$shims_source/../../build/shims"

shim() {
  local name=$1 source="$shims_source/$1.c" built flags
  [ -f "$source" ] || { echo "no shim or helper program named $name in $shims_source" >&2; return 1; }
  mkdir -p "$shims_built"
  # A program has a main; a shim is a library to preload.
  if grep -q '^int main(' "$source"; then
    built="$shims_built/$name" flags=()
  else
    built="$shims_built/$name.so" flags=(-shared -fPIC)
  fi
  if [ ! -e "$built" ] || [ "$source" -nt "$built" ] || [ "$shims_source/shim.h" -nt "$built" ]; then
    # Built beside its name and renamed over it, so two trials building at once each find a whole one.
    gcc -O2 -Wall -Wextra "${flags[@]}" -o "$built.$$" "$source" -ldl && mv -f "$built.$$" "$built" ||
      { rm -f "$built.$$"; return 1; }
  fi
  realpath "$built"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  set -euo pipefail
  names=("$@")
  if [ ${#names[@]} -eq 0 ]; then
    for source in "$shims_source"/*.c; do names+=("$(basename "$source" .c)"); done
  fi
  for name in "${names[@]}"; do shim "$name"; done
fi
