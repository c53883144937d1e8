#!/usr/bin/env bash
# Keeps product code on the one road to files: what it makes, writes, renames, deletes, starts or opens as a
# store goes through the platform's file layer, which reaches it beneath the machine's wall. A by-path call
# (std::ofstream, fopen, open, mkdir, unlink, rename, remove, std::filesystem's writers, exec and spawn by a
# path, sqlite3_open, dlopen, an *at call from AT_FDCWD) anywhere else fails this check, unless
# scripts/file-road.list names the file and the call with its reason. Comments and the texts of string
# literals are not code: a call named there is no call. Tests, tools, benchmarks and fuzz targets are not
# product code. Runs in seconds, before the build.
# Usage: scripts/check-file-road.sh [source root (the repository)] [list (scripts/file-road.list)]
set -euo pipefail
here=$(realpath "$(dirname "$0")")
root=$(realpath "${1:-$here/..}")
list=$(realpath "${2:-$here/file-road.list}")
cd "$root"

product=(platform runtime webservices engine extension controls theming wizard vault portal)

# The code of every product source, line for line, without comments, literal texts or preprocessor lines.
code=$(mktemp)
trap 'rm -f "$code"' EXIT
present=()
for folder in "${product[@]}"; do [ -d "$folder" ] && present+=("$folder"); done
[ ${#present[@]} -gt 0 ] || { echo "check-file-road: no product code under $root"; exit 1; }
find "${present[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.hpp' -o -name '*.cc' \) -print0 |
  sort -z | xargs -0 awk -f "$here/strip-comments.awk" | grep -vE '^[^:]*:[0-9]+: [[:space:]]*#' >"$code" || true
# Each banned call: a name for the list, and what it looks like in code (ERE, matched on code alone).
# A plain name counts as a call when nothing qualifies it but "::" or "std::": obj.remove( and
# fs::path::remove_filename( are other functions. std::remove with more than one argument is the algorithm;
# last_write_time sets a time when its second argument is one, not the error code ec.
# std::filesystem's writers count under each name the code gives the namespace; a writer made plain by a
# using-declaration or -directive could no longer be told from other functions, so that counts itself.
writers="remove|remove_all|rename|create_directory|create_directories|create_hard_link|create_symlink"
writers+="|create_directory_symlink|copy|copy_file|copy_symlink|resize_file|permissions"
at_calls="openat2?|mkdirat|unlinkat|renameat2?|linkat|symlinkat|fchmodat|fchownat|utimensat|mknodat|mkfifoat"
at_calls+="|execveat|name_to_handle_at|futimesat"
filesystem="std::filesystem|filesystem|fs"
for alias in $(grep -ohE "namespace[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*=[[:space:]]*(::)?std::filesystem[[:space:]]*;" \
               "$code" | sed -E 's/namespace[[:space:]]+([A-Za-z0-9_]+).*/\1/' | sort -u); do
  filesystem+="|$alias"
done
one_argument="[^,()]*(\\([^()]*\\)[^,()]*)*"
calls=(
  "ofstream|(^|[^A-Za-z0-9_])(std::)?(basic_)?w?ofstream([^A-Za-z0-9_]|$)"
  "fstream|(^|[^A-Za-z0-9_])(std::)?(basic_)?w?fstream([^A-Za-z0-9_]|$)"
  "filesystem writer|(^|[^A-Za-z0-9_])(::)?($filesystem)::(($writers)[[:space:]]*\\(|last_write_time[[:space:]]*\\($one_argument,[[:space:]]*([^e[:space:]]|e[^c]|ec[A-Za-z0-9_]))"
  "filesystem using|(^|[^A-Za-z0-9_])using[[:space:]]+(namespace[[:space:]]+(::)?std::filesystem[[:space:]]*;|(::)?std::filesystem::($writers|last_write_time)[[:space:]]*;)"
  "remove|(^|[^A-Za-z0-9_.>:])(::)?remove[[:space:]]*\\(|std::remove[[:space:]]*\\($one_argument\\)"
  "AT_FDCWD|(^|[^A-Za-z0-9_])($at_calls)[[:space:]]*\\(([^,]*,){0,2}[[:space:]]*AT_FDCWD"
)
for name in fopen freopen open open64 creat mkdir rmdir unlink rename link symlink truncate chmod chown lchown \
    mkfifo mknod utime utimes lutimes setxattr lsetxattr removexattr lremovexattr mkstemp mkostemp mkstemps \
    mkostemps mkdtemp execv execve execvp execvpe execl execle execlp posix_spawn posix_spawnp system popen dlopen \
    sqlite3_open sqlite3_open_v2 sqlite3_open16; do
  calls+=("$name|(^|[^A-Za-z0-9_.>:])(::|std::)?$name[[:space:]]*\\(")
done

# Only the lines that hold any of the calls are looked at call by call.
any=""
for entry in "${calls[@]}"; do any+="${any:+|}(${entry#*|})"; done
grep -E "^[^:]+:[0-9]+:.*($any)" "$code" >"$code.hits" || true
mv "$code.hits" "$code"

# The list: "<kind> | <path> | <call> | <reason>"; kind "road" takes every call in the files below a path,
# the other kinds (host, routed, pending) one call in one file.
trim() {
  local text=$1
  text=${text#"${text%%[![:space:]]*}"}
  printf '%s' "${text%"${text##*[![:space:]]}"}"
}
roads=()
declare -A listed=()
while IFS='|' read -r kind path call _; do
  kind=$(trim "$kind"); path=$(trim "$path"); call=$(trim "$call")
  case "$kind" in
    road) roads+=("$path") ;;
    host|routed|pending) listed["$path|$call"]=0 ;;
    *) echo "$list: unknown kind \"$kind\""; exit 1 ;;
  esac
done < <(grep -vE '^[[:space:]]*(#|$)' "$list")

on_road() {
  local road
  for road in "${roads[@]}"; do [[ "$1" == "$road"* ]] && return 0; done
  return 1
}

found=()
for entry in "${calls[@]}"; do
  call=${entry%%|*}
  pattern=${entry#*|}
  while IFS= read -r hit; do
    file=${hit%%:*}
    rest=${hit#*:}
    line=${rest%%:*}
    on_road "$file" && continue
    if [[ -n "${listed["$file|$call"]+set}" ]]; then
      listed["$file|$call"]=1
      continue
    fi
    found+=("$file:$line: by-path call ($call):${rest#*:}")
  # A path call handed a descriptor's own path (OpenedPath: /proc/self/fd/N) reaches what the descriptor holds.
  done < <(grep -E "^[^:]+:[0-9]+:.*($pattern)" "$code" |
           grep -vE "\([[:space:]]*(AT_FDCWD,[[:space:]]*)?(win::)?OpenedPath\(" || true)
done

failed=0
if [ ${#found[@]} -gt 0 ]; then
  printf '%s\n' "${found[@]}" | sed 's/[[:space:]]\+/ /g' | sort -t: -k1,1 -k2,2n
  failed=1
fi

# A listed file and call the code no longer has: the entry goes.
for key in "${!listed[@]}"; do
  if [[ "${listed[$key]}" == 0 ]]; then
    echo "$list: ${key%%|*} (${key#*|}) is listed, but the code makes no such call: remove the entry"
    failed=1
  fi
done

if [ "$failed" -ne 0 ]; then
  echo "check-file-road: product code reaches files by a path. Go through the file layer (platform/core/files:"
  echo "Files.h, FileHandle.h, Stream.h, ReplaceFile.h, Beneath.h), or name the call in scripts/file-road.list"
  echo "with the reason it must stay."
  exit 1
fi
echo "check-file-road: every by-path call is on the file road or listed"
