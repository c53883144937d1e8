#!/usr/bin/env bash
# Keeps the layers: a folder's code includes the headers of its own folder and of the folders beneath it, as
# scripts/layers.txt names them, and Qt's headers (or a platform header that includes them) only where that table
# lets it. A header a folder needs against its layers stands in the table once, with its reason; an entry the code
# no longer needs fails the check too, and so does a table that puts a folder beneath itself. Reads the #include
# and #import lines of every source outside tests/, bench/ and fuzz/: seconds, before the build.
# With --built, after the build, it reads what the compiler read instead: every file each product object of a Ninja
# build read, as the build recorded it from the compiler's dependency files (ninja -t deps), whatever brought it in
# (a macro naming the header, a line continued, a comment before the #, a part file of any suffix). An object
# compiled from a batch of sources counts as read by any of them (they share one folder); a header the table lets
# one folder include is let in with what it includes itself only as far as that folder's layers reach.
# Usage: scripts/check-layers.sh [source root (the repository)] [table (scripts/layers.txt)]
#        scripts/check-layers.sh --built <Ninja build dir of this repository> [table]
set -euo pipefail
here=$(realpath "$(dirname "$0")")
built=""
if [ "${1:-}" = --built ]; then
  built=$(realpath "${2:?usage: scripts/check-layers.sh --built <build dir> [table]}")
  shift 2
  root=$(realpath "$here/..")
else
  root=$(realpath "${1:-$here/..}")
fi
table=$(realpath "${2:-$here/layers.txt}")
cd "$root"

# Every top folder but the tests', benchmarks', fuzz targets' and the build's own: a new folder is checked too,
# and fails until the table gives it its place.
present=()
for folder in */; do
  case ${folder%/} in tests | bench | fuzz | scripts | cmake | build | build-*) ;; *) present+=("${folder%/}") ;; esac
done
[ ${#present[@]} -gt 0 ] || { echo "check-layers: no product code under $root"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Every file of the tree, so that an include is resolved as the compiler does: beside the file, then from the root.
find . \( -name .git -o -path './build' -o -path './build-*' \) -prune -o -type f -print | sed 's|^\./||' >"$work/tree"
find "${present[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' -o -name '*.cc' \
  -o -name '*.inl' -o -name '*.ipp' -o -name '*.tcc' -o -name '*.inc' \) | sort >"$work/sources"
if [ -z "$built" ]; then
  tr '\n' '\0' <"$work/sources" | xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*(include|import)[[:space:]]*[<"]' \
    >"$work/includes" || true
else
  bash "$here/built-includes.sh" "$built" "$root" "${present[@]}" >"$work/includes"
fi

awk -v table="$table" -v shown="$(realpath --relative-base="$root" "$table")" -v built="$built" '
function trim(text) { sub(/^[ \t]+/, "", text); sub(/[ \t]+$/, "", text); return text }
function fail(message) { failures[++failed] = message }
# A path with its "." and ".." taken out; "" when it climbs above the root.
function normal(path,   count, parts, names, kept, i, out) {
  count = split(path, parts, "/")
  kept = 0
  for (i = 1; i <= count; i++) {
    if (parts[i] == "" || parts[i] == ".") continue
    if (parts[i] == "..") { if (kept == 0) return ""; kept--; continue }
    names[++kept] = parts[i]
  }
  out = ""
  for (i = 1; i <= kept; i++) out = out (i > 1 ? "/" : "") names[i]
  return out
}
# The longest folder of the table that holds the path; "" when none does.
function folder_of(path,   best, folder) {
  if (path in owner) return owner[path]
  best = ""
  for (folder in folders)
    if (index(path, folder "/") == 1 && length(folder) > length(best)) best = folder
  return owner[path] = best
}
function qt_allowed(file) { return (file in qt) || (folder_of(file) in qt) }
function is_qt(name) { return name ~ /^(Q[A-Za-z0-9_]*(\/.*)?|q[a-z0-9_]*\.h|qpa\/.*)$/ }

FILENAME == table {
  if ($0 ~ /^[ \t]*(#|$)/) next
  count = split($0, field, "|")
  kind = trim(field[1]); from = trim(field[2])
  if (kind == "layer") {
    folders[from] = 1
    n = split(trim(field[3]), beneath, /[ \t]+/)
    for (i = 1; i <= n; i++) { edges[++edge_count] = from SUBSEP beneath[i]; named[beneath[i]] = from }
  } else if (kind == "header") {
    key = from SUBSEP trim(field[3]); headers[key] = 0
  } else if (kind == "qt") {
    qt[from] = 1; qt_used[from] = 0
  } else {
    fail(shown ": unknown kind \"" kind "\"")
  }
  next
}
FILENAME ~ /\/tree$/ { exists[$0] = 1; next }
FILENAME ~ /\/sources$/ { sources[++source_count] = $0; next }
{
  # file:line:#include <name> or "name"
  file = $0; sub(/:.*/, "", file)
  rest = substr($0, length(file) + 2); line = rest; sub(/:.*/, "", line)
  if (!match(rest, /[<"][^>"]+[>"]/)) next
  name = substr(rest, RSTART + 1, RLENGTH - 2)
  quoted = substr(rest, RSTART, 1) == "\""
  target = ""
  # What the compiler read is named from the root already.
  if (quoted && built == "") {
    folder = file; sub(/\/[^\/]*$/, "", folder)
    beside = normal(folder "/" name)
    if (beside in exists) target = beside
  }
  if (target == "" && (normal(name) in exists)) target = normal(name)
  if (target == "" && !quoted && is_qt(name)) target = "Qt"
  if (target == "") next
  ++include_count
  inc_name[include_count] = name
  inc_file[include_count] = file; inc_line[include_count] = line; inc_target[include_count] = target
}
END {
  for (i = 1; i <= edge_count; i++) {
    split(edges[i], pair, SUBSEP)
    if (!(pair[2] in folders)) fail(shown ": " pair[1] " stands on " pair[2] ", which has no line of its own")
    reach[pair[1], pair[2]] = 1
  }
  # What stands beneath each folder, on down.
  do {
    grew = 0
    for (key in reach) {
      split(key, pair, SUBSEP)
      for (folder in folders)
        if (((pair[2], folder) in reach) && !((pair[1], folder) in reach)) { reach[pair[1], folder] = 1; grew = 1 }
    }
  } while (grew)
  for (folder in folders)
    if ((folder, folder) in reach) fail(shown ": " folder " stands beneath itself: includes would go up")

  for (i = 1; i <= source_count; i++)
    if (folder_of(sources[i]) == "") fail(sources[i] ": in no folder " shown " names")

  # The headers that bring Qt with them: those that include it, and those that include such a header, where Qt
  # is allowed (elsewhere the include itself fails).
  for (i = 1; i <= include_count; i++)
    if (inc_target[i] == "Qt" && qt_allowed(inc_file[i])) brings_qt[inc_file[i]] = 1
  do {
    grew = 0
    for (i = 1; i <= include_count; i++)
      if ((inc_target[i] in brings_qt) && !(inc_file[i] in brings_qt) && qt_allowed(inc_file[i])) {
        brings_qt[inc_file[i]] = 1; grew = 1
      }
  } while (grew)

  for (i = 1; i <= include_count; i++) {
    file = inc_file[i]; target = inc_target[i]; from = folder_of(file)
    if (from == "") continue
    # What the compiler read: the object, and what any source of its batch may read.
    if (built != "") {
      problem = ""
      where = inc_line[i] ": " from " reads "
      if (target == "Qt") {
        if (!qt_allowed(file)) problem = where "Qt'"'"'s " inc_name[i] " and Qt is not allowed there"
      } else {
        to = folder_of(target)
        if (to == "") problem = where target ", in no folder " shown " names"
        else if (to != from && !((from, to) in reach) && !((file, target) in headers) && !((from, target) in headers))
          problem = where target " of " to ", which does not stand beneath it"
      }
      read_key = inc_line[i] SUBSEP target
      if (problem == "") allowed_read[read_key] = 1
      else if (!(read_key in read_problem)) read_problem[read_key] = problem
      continue
    }
    where = file ":" inc_line[i] ": "
    if (target == "Qt" || (target in brings_qt)) {
      if (file in qt) qt_used[file] = 1
      else if (from in qt) qt_used[from] = 1
      else fail(where from " includes " (target == "Qt" ? "a Qt header" : target ", which brings Qt,") \
                " and Qt is not allowed there")
      if (target == "Qt") continue
    }
    to = folder_of(target)
    if (to == "") { fail(where from " includes " target ", in no folder " shown " names"); continue }
    if (to == from || ((from, to) in reach)) continue
    if ((file, target) in headers) { headers[file, target] = 1; continue }
    if ((from, target) in headers) { headers[from, target] = 1; continue }
    fail(where from " includes " target " of " to ", which does not stand beneath it")
  }
  for (key in read_problem)
    if (!(key in allowed_read)) fail(read_problem[key])
  # Which entries the code needs is read from the sources: what the compiler read holds more.
  if (built == "") {
    for (key in headers)
      if (!headers[key]) {
        split(key, pair, SUBSEP)
        fail(shown ": " pair[1] " is let include " pair[2] ", but includes it nowhere: remove the entry")
      }
    for (key in qt_used)
      if (!qt_used[key]) fail(shown ": " key " is let include Qt, but includes it nowhere: remove the entry")
  }

  for (i = 1; i <= failed; i++) print failures[i] | "sort"
  close("sort")
  if (failed) {
    print "check-layers: " (built != "" ? "the build read a file" : "an include goes") " up or across the layers." \
      " Include only your folder and the folders beneath"
    print "it (" shown "); a header needed against the layers goes in that table with the reason it must stay."
    exit 1
  }
  print "check-layers: every " (built != "" ? "file the build read" : "include") " goes down the layers or is listed"
}' "$table" "$work/tree" "$work/sources" "$work/includes"
