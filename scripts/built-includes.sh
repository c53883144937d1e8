#!/usr/bin/env bash
# What each product object of a Ninja build read, for scripts/check-layers.sh --built: one line for each source the
# object was compiled from and each file of the repository or Qt header it read, as the build recorded it from the
# compiler's dependency files, in the form of the include lines the text check reads:
#   <source>:<object>:#include "<file from the repository's root>"   or   <source>:<object>:#include <QtCore/...>
# Files the build made itself and the system's other headers are left out. A product object with no dependencies
# recorded, or recorded before its last change, fails: the build is not complete.
# Usage: scripts/built-includes.sh <build dir> <repository> <product folder>...
set -euo pipefail
build=$(realpath "$1")
root=$(realpath "$2")
shift 2
[ -f "$build/build.ninja" ] && [ -f "$build/compile_commands.json" ] ||
  { echo "check-layers: $build is not a Ninja build with compile commands" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Each object with its source, from the compile commands; a batch's source is the file that includes its sources.
sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$build/compile_commands.json" |
  sed -n 's/.* -o \([^ ]*\) -c \([^ ]*\).*/\1 \2/p' >"$scratch/objects"
# The product's objects: those compiled from the folders checked.
awk -v root="$root" -v folders="$*" '
  function add(file) {
    if (index(file, root "/") == 1) file = substr(file, length(root) + 2)
    top = file; sub(/\/.*/, "", top)
    if (top in product) print object "\t" file
  }
  BEGIN { n = split(folders, names, " "); for (i = 1; i <= n; i++) product[names[i]] = 1 }
  {
    object = $1; source = $2
    if (source !~ /\/Unity\/unity_/) { add(source); next }
    while ((getline row < source) > 0)
      if (row ~ /^#include "/) { sub(/^#include "/, "", row); sub(/"$/, "", row); add(row) }
    close(source)
  }' "$scratch/objects" >"$scratch/sources"
[ -s "$scratch/sources" ] || { echo "check-layers: no product objects in $build" >&2; exit 1; }

ninja -C "$build" -t deps >"$scratch/deps"
awk -F'\t' -v build="$build" -v root="$root" '
# A path with its "." and ".." taken out, from the root of the file system.
function normal(path,   count, parts, names, kept, i, out) {
  count = split(path, parts, "/")
  kept = 0
  for (i = 1; i <= count; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (kept > 0) kept--; continue }
    names[++kept] = parts[i]
  }
  out = ""
  for (i = 1; i <= kept; i++) out = out "/" names[i]
  return out
}
FILENAME !~ /\/deps$/ { sources[$1] = sources[$1] "\t" $2; next }
/^[^ ].*: #deps / {
  object = $0; sub(/: #deps .*/, "", object)
  valid[object] = ($0 ~ /\(VALID\)$/)
  next
}
/^    / && (object in sources) {
  path = substr($0, 5)
  if (path !~ /^\//) path = build "/" path
  path = normal(path)
  if (index(path, build "/") == 1) next
  if (index(path, root "/") == 1) name = "\"" substr(path, length(root) + 2) "\""
  else if (path ~ /\/qt6\/Qt[A-Za-z0-9_]*\//) { name = path; sub(/.*\/qt6\//, "", name); name = "<" name ">" }
  else next
  count = split(substr(sources[object], 2), batch, "\t")
  for (i = 1; i <= count; i++) print batch[i] ":" object ":#include " name
}
END {
  for (object in sources)
    if (!(object in valid)) missing = missing "\n  " object " (no dependencies recorded)"
    else if (!valid[object]) missing = missing "\n  " object " (changed since they were recorded)"
  if (missing != "") {
    print "check-layers: build " build " first; what these objects read is not known:" missing >"/dev/stderr"
    exit 1
  }
}' "$scratch/sources" "$scratch/deps"
