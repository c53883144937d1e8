#!/usr/bin/env bash
# Only the platform layer calls the host's file system, starts programs or loads libraries, as the built code
# shows: every object file of the product (each static library's, the installer program's, the extension's
# and the delta library's own) is read for the functions it calls or takes the address of and does not define
# (nm -u), whatever macro, wrapper or function pointer the source hid them behind. A library above platform/
# that references one of them fails this check; inside platform/ (and the delta library, a plain shared
# library that links no layer) each use stands in scripts/symbol-road.list, by the source file that makes it
# (from the object's line tables, which the build must have; a use they do not place, such as an address in
# data, counts for every source of its batch), with its reason. A listed use the code no longer makes fails
# too, so the list stays true. The programs themselves import nothing of the kind that no listed use explains.
# Tests, tools, benchmarks and fuzz targets are not the product.
# Usage: scripts/check-symbols.sh <build dir> [list (scripts/symbol-road.list)]
set -euo pipefail
here=$(realpath "$(dirname "$0")")
root=$(realpath "$here/..")
build=$(realpath "${1:?usage: scripts/check-symbols.sh <build dir> [list]}")
list=$(realpath "${2:-$here/symbol-road.list}")
[ -f "$build/compile_commands.json" ] || { echo "check-symbols: $build has no compile_commands.json (not a build)"; exit 1; }

# What counts: a label and an ERE on the demangled name of a symbol an object needs from elsewhere.
patterns=(
  "open|^(__)?(open|open64)$|^__open(64)?_(2|nocancel)$"
  "openat|^(__)?(openat|openat64)$|^__openat(64)?_2$"
  "opendir|^(__)?opendir$"
  "creat|^(__)?creat(64)?$"
  "fopen|^(_IO_)?(fopen|fopen64|freopen|freopen64)$"
  "mkdir|^(__)?mkdir$"
  "mkdirat|^(__)?mkdirat$"
  "mktemp|^(__)?(mktemp|mkstemps?(64)?|mkostemps?(64)?|mkdtemp|tmpfile(64)?|tmpnam|tempnam)$"
  "mknod|^(__)?(mknod|mknodat|mkfifo|mkfifoat|__xmknod|__xmknodat)$"
  "unlink|^(__)?unlink$"
  "unlinkat|^(__)?unlinkat$"
  "remove|^(__)?remove$"
  "rmdir|^(__)?rmdir$"
  "rename|^(__)?rename$"
  "renameat|^(__)?renameat2?$"
  "link|^(__)?link$"
  "linkat|^(__)?linkat$"
  "symlink|^(__)?symlink$"
  "symlinkat|^(__)?symlinkat$"
  "truncate|^(__)?truncate(64)?$"
  "chmod|^(__)?(chmod|lchmod)$"
  "fchmodat|^(__)?fchmodat$"
  "chown|^(__)?(chown|lchown)$"
  "fchownat|^(__)?fchownat$"
  "utime|^(__)?(utime|utimes|lutimes|futimesat|utimensat)(64)?$"
  "xattr|^(__)?(setxattr|lsetxattr|removexattr|lremovexattr)$"
  "handle_at|^(__)?(name_to_handle_at|open_by_handle_at)$"
  "bind|^(__)?bind$"
  "exec|^(__)?(execv|execve|execvp|execvpe|execl|execle|execlp|execveat|fexecve)$"
  "posix_spawn|^(__)?posix_spawnp?$"
  "system|^(__libc_)?system$"
  "popen|^(_IO_)?popen$"
  "dlopen|^(__libc_)?(dlopen|dlmopen)$"
  "dlsym|^(__libc_)?(dlsym|dlvsym)$"
  "syscall|^syscall$"
  "sqlite3_open|^sqlite3_open(_v2|16)?$"
  "file stream|^std::basic_(i|o)?fstream<|^std::basic_filebuf<.*>::open\\("
  "filesystem writer|^std::filesystem::(__cxx11::)?(create_directory|create_directories|create_hard_link|create_symlink|create_directory_symlink|copy|copy_file|copy_symlink|remove|remove_all|rename|resize_file|permissions)\\("
  "filesystem time|^std::filesystem::(__cxx11::)?last_write_time\\([^,]*, std::chrono"
  "QFile|^Q(File|SaveFile|TemporaryFile|TemporaryDir|LockFile)::"
  "QFileDevice writer|^QFileDevice::(setPermissions|resize|setFileTime)\\("
  "QDir writer|^QDir::(mkdir|mkpath|rmdir|rmpath|remove|rename|removeRecursively)\\("
  "QProcess|^QProcess::"
  "QLibrary|^Q(Library|PluginLoader|FactoryLoader)::|^QCoreApplication::(addLibraryPath|setLibraryPaths)\\("
  "image saving|^Q(Image|Pixmap|Picture)::save\\(|^QImageWriter::"
  "document writer|^Q(TextDocumentWriter|PdfWriter)::|^QPrinter::setOutputFileName\\(|^QTextDocument::print\\("
  "QSettings|^QSettings::QSettings\\("
  "QDesktopServices|^QDesktopServices::openUrl\\("
  "pugixml writer|^pugi::xml_document::save_file\\("
  "libarchive writer|^archive_write_disk_|^archive_write_open_(filename|filename_w|file|fd)$|^archive_read_extract"
  "zlib file|^gz(open|open64|dopen|open_w)$"
  "OpenSSL file|^BIO_(new_file|write_filename|append_filename|rw_filename)$|^RAND_write_file$"
)
# The folders whose uses are listed one by one; anything else of the product may use none.
roads=(platform/ engine/xdelta/)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Each compiled object of the product with its source, from the build's compile commands: the object's path
# tells the folder it builds (its batch file names the sources it holds).
sed -n 's/^ *"command": "\(.*\)",$/\1/p' "$build/compile_commands.json" |
  sed -n 's/.* -o \([^ ]*\) -c \([^ ]*\).*/\1 \2/p' >"$scratch/objects"
product="^(platform|runtime|webservices|engine|extension|controls|theming|wizard|vault|portal)/"
grep -E "$product" "$scratch/objects" >"$scratch/product" || true
[ -s "$scratch/product" ] || { echo "check-symbols: no product objects in $build"; exit 1; }
# Without line tables a use in a header (a program start in StartProgramAt.h) or in the standard library's own
# templates (its atomic waits call the futex) could only be laid to a whole batch of sources.
first=$(head -1 "$scratch/product" | cut -d' ' -f1)
if [[ "$(objdump -h "$build/$first" 2>/dev/null)" != *" .debug_line "* ]]; then
  echo "check-symbols: the objects in $build have no line tables: check a build made with -g1, as scripts/test.sh's"
  exit 1
fi

# The sources an object was compiled from: its source, or the sources its batch file includes.
sources_of() {
  case $2 in
    */Unity/unity_*) sed -n 's|^#include "\(.*\)"$|\1|p' "$2" ;;
    *) echo "$2" ;;
  esac | sed "s|^$root/||"
}

# Every symbol each product object needs from elsewhere, read at once: "<object>\t<label>\t<mangled>\t<name>".
cut -d' ' -f1 "$scratch/product" >"$scratch/object-list"
# An object the compile commands name but the build has not made would be read as calling nothing: build it first.
missing=$(cd "$build" && while read -r object; do [ -f "$object" ] || echo "  $object"; done <"$scratch/object-list")
if [ -n "$missing" ]; then
  echo "check-symbols: build $build first; these objects of the product are not there:"
  echo "$missing"
  exit 1
fi
(cd "$build" && xargs -a "$scratch/object-list" -d '\n' nm -u -A -P 2>/dev/null || true) |
  awk '{ sub(/:$/, "", $1); print $1 "\t" $2 }' >"$scratch/needed"
cut -f2 "$scratch/needed" | c++filt | paste "$scratch/needed" - |
  awk -F'\t' -v table="$(printf '%s\n' "${patterns[@]}")" '
    BEGIN { n = split(table, rows, "\n"); for (i = 1; i <= n; i++) { p = index(rows[i], "|"); label[i] = substr(rows[i], 1, p - 1); re[i] = substr(rows[i], p + 1) } }
    { name = $3; sub(/@.*/, "", name); for (i = 1; i <= n; i++) if (name ~ re[i]) { print $1 "\t" label[i] "\t" $2 "\t" name; next } }' \
  >"$scratch/banned-all"

# Where an object uses them: "<label>\t<source>" for each reference, from its relocations and line tables; the
# source is a path below the repository, "std" for the standard library's own headers, or "?" where the line
# tables do not place it (no debug information, or an address in data).
uses_of() {
  local object=$1 banned=$2
  objdump -r "$object" | awk -v banned="$banned" '
    BEGIN { while ((getline row < banned) > 0) { split(row, f, "\t"); label[f[3]] = f[2] } }
    /^RELOCATION RECORDS FOR \[/ { section = $0; sub(/^RELOCATION RECORDS FOR \[/, "", section); sub(/\]:$/, "", section); next }
    NF == 3 && $1 ~ /^[0-9a-f]+$/ {
      symbol = $3; sub(/[-+]0x[0-9a-f]+$/, "", symbol)
      if (symbol in label) print section "\t" $1 "\t" label[symbol]
    }' >"$scratch/relocations"
  local section
  for section in $(cut -f1 "$scratch/relocations" | sort -u); do
    awk -F'\t' -v s="$section" '$1 == s' "$scratch/relocations" >"$scratch/in-section"
    cut -f2 "$scratch/in-section" | sed 's/^/0x/' | addr2line -e "$object" -j "$section" 2>/dev/null |
      sed 's/ (discriminator.*//; s/:[0-9?]*$//' | paste <(cut -f3 "$scratch/in-section") -
  done | sort -u
}

# A path the line tables give, as a file of the repository: an object the compiler cache made in another copy
# of the repository names that copy's files, so the file is the longest tail of the path that is one of ours.
declare -A known_sources=()
source_file() {
  local path=$1
  if [ -z "${known_sources[$1]+set}" ]; then
    case $path in
      /usr/*) path=std ;;
      /*)
        path=$(realpath -m "$path")
        path=${path#/}
        while [ -n "$path" ] && [ ! -f "$root/$path" ]; do
          [[ "$path" == */* ]] && path=${path#*/} || path=""
        done
        [ -n "$path" ] || path="?"
        ;;
      *) path="?" ;;
    esac
    known_sources[$1]=$path
  fi
  source=${known_sources[$1]}
}

# The list: "<source> | <label> | <reason>".
trim() { sed 's/^[[:space:]]*//; s/[[:space:]]*$//'; }
{ grep -vE '^[[:space:]]*(#|$)' "$list" || true; } | while IFS='|' read -r source label _; do
  printf '%s\t%s\n' "$(printf '%s' "$source" | trim)" "$(printf '%s' "$label" | trim)"
done >"$scratch/listed"
failed=0
while IFS=$'\t' read -r source label; do
  on_road=0
  for road in "${roads[@]}"; do [[ "$source" == "$road"* ]] && on_road=1; done
  if [ "$on_road" = 0 ]; then
    echo "$list: $source ($label): only the platform layer and the delta library may be listed"
    failed=1
  fi
  if ! printf '%s\n' "${patterns[@]}" | cut -d'|' -f1 | grep -xF "$label" >/dev/null; then
    echo "$list: $source: no such kind of call \"$label\""
    failed=1
  fi
done <"$scratch/listed"

: >"$scratch/found"
cut -f1 "$scratch/banned-all" | sort -u | while read -r object; do
  compiled=$(awk -v o="$object" '$1 == o { print $2; exit }' "$scratch/product")
  awk -F'\t' -v o="$object" '$1 == o' "$scratch/banned-all" >"$scratch/banned"
  sources_of "$object" "$compiled" >"$scratch/batch"
  on_road=0
  for road in "${roads[@]}"; do [[ "$object" == "$road"* ]] && on_road=1; done
  uses_of "$build/$object" "$scratch/banned" >"$scratch/raw"
  while IFS=$'\t' read -r label file; do
    source_file "$file"
    printf '%s\t%s\n' "$label" "$source"
  done <"$scratch/raw" | sort -u >"$scratch/placed"
  # A symbol needed but referenced by no relocation read above still counts, as the batch's.
  cut -f2 "$scratch/banned" | sort -u | while read -r label; do
    awk -F'\t' -v l="$label" '$1 == l { found = 1 } END { exit !found }' "$scratch/placed" || printf '%s\t?\n' "$label"
  done >>"$scratch/placed"
  while IFS=$'\t' read -r label source; do
    # The standard library's atomic waits call the futex by its number: its own, in every program.
    [ "$source" = std ] && [ "$label" = syscall ] && continue
    # Inside the standard library's templates (a file stream opened by a path): the batch's.
    [ "$source" = std ] && source="?"
    if [ "$on_road" = 0 ]; then
      where=$source
      [ "$where" = "?" ] && where="$object (one of: $(tr '\n' ' ' <"$scratch/batch"))"
      echo "$where: calls the host's file system, starts a program or loads a library itself ($label:" \
        "$(awk -F'\t' -v l="$label" '$2 == l { printf "%s%s", sep, $4; sep = ", " }' "$scratch/banned"))"
      echo failed >>"$scratch/failed"
      continue
    fi
    if [ "$source" != "?" ]; then
      if awk -F'\t' -v s="$source" -v l="$label" '$1 == s && $2 == l { found = 1 } END { exit !found }' "$scratch/listed"; then
        printf '%s\t%s\n' "$source" "$label" >>"$scratch/found"
      else
        echo "$source: $label is not in $list (say why it must stay, or go through the layer's road)"
        echo failed >>"$scratch/failed"
      fi
    else
      matched=$(awk -F'\t' -v l="$label" 'NR == FNR { batch[$0] = 1; next } $2 == l && ($1 in batch) { print $1 "\t" $2 }' \
        "$scratch/batch" "$scratch/listed")
      if [ -n "$matched" ]; then
        printf '%s\n' "$matched" >>"$scratch/found"
      else
        echo "$object: $label is used by one of $(tr '\n' ' ' <"$scratch/batch")and none of them is in $list"
        echo failed >>"$scratch/failed"
      fi
    fi
  done <"$scratch/placed"
done
[ -s "$scratch/failed" ] && failed=1

# A function looked up by its name hides its call from the symbols read above: above platform/, an object that
# looks functions up (the platform's GetProcAddress, or the loader's own) and holds the name of a call counted
# here as a string, or the C library's own file name, fails too.
looked_up="^(win::(GetProcAddress|LoadLibrary[A-Za-z]*)[(]|(__libc_)?(dlsym|dlvsym|dlopen|dlmopen)$)"
called_by_name="^(__)?(open|openat|creat|fopen|freopen|opendir|mkdir|mkdirat|mkdtemp|mkstemp|mkostemp|mknod|mknodat|mkfifo"
called_by_name+="|unlink|unlinkat|remove|rmdir|rename|renameat|renameat2|link|linkat|symlink|symlinkat|truncate|chmod|lchmod"
called_by_name+="|fchmodat|chown|lchown|fchownat|utime|utimes|lutimes|utimensat|setxattr|lsetxattr|removexattr|bind|execv"
called_by_name+="|execve|execvp|execvpe|execveat|fexecve|posix_spawn|posix_spawnp|system|popen|dlopen|dlsym|syscall|sqlite3_open"
called_by_name+="|sqlite3_open_v2|gzopen|BIO_new_file|archive_write_disk_new)(64)?(_2)?$|^lib(c|pthread|dl)\\.so"
cut -f2 "$scratch/needed" | c++filt | paste "$scratch/needed" - | sed 's/@[^\t]*$//' |
  awk -F'\t' -v re="$looked_up" '$3 ~ re { print $1 }' | sort -u | while read -r object; do
  for road in "${roads[@]}"; do [[ "$object" == "$road"* ]] && continue 2; done
  # The object's constant strings alone: its symbol table names what it calls, which the check above judges.
  # One reading of every such section: an object may have thousands (a section a constant).
  mapfile -t sections < <(readelf -S -W "$build/$object" | grep -o '\.rodata[^ ]*' | sort -u | sed 's/^/-p/')
  named=$( { [ ${#sections[@]} -eq 0 ] || readelf "${sections[@]}" "$build/$object" 2>/dev/null; } |
    sed -n 's/^ *\[ *[0-9a-f]*\]  //p' | grep -E "$called_by_name" | sort -u | tr '\n' ' ' || true)
  if [ -n "$named" ]; then
    compiled=$(awk -v o="$object" '$1 == o { print $2; exit }' "$scratch/product")
    echo "$object (one of: $(sources_of "$object" "$compiled" | tr '\n' ' ')): looks up a function by the name of" \
      "a call of the host's file system, a program start or a load, or of the C library ($named)"
    echo failed >>"$scratch/failed"
  fi
done
[ -s "$scratch/failed" ] && failed=1

# A listed use the code no longer makes: the entry goes.
sort -u "$scratch/found" >"$scratch/found.sorted"
sort -u "$scratch/listed" | comm -23 - "$scratch/found.sorted" | while IFS=$'\t' read -r source label; do
  echo "$list: $source ($label) is listed, but the built code makes no such call: remove the entry"
done | tee "$scratch/stale"
[ -s "$scratch/stale" ] && failed=1

# The programs and libraries shipped import nothing of the kind that no listed use explains.
for binary in wizard/QuenorInstaller extension/libQuenorStudio.so engine/xdelta/xdelta.dll; do
  if [ ! -f "$build/$binary" ]; then
    echo "check-symbols: $build/$binary is not there: build it first"
    failed=1
    continue
  fi
  nm -D -u --format=just-symbols "$build/$binary" | sed 's/@.*//' | sort -u >"$scratch/imports"
  for entry in "${patterns[@]}"; do
    label=${entry%%|*}
    if c++filt <"$scratch/imports" | grep -E "${entry#*|}" >/dev/null && ! cut -f2 "$scratch/listed" | grep -xF "$label" >/dev/null; then
      echo "$binary: imports $label, which no listed use explains"
      failed=1
    fi
  done
done

if [ "$failed" -ne 0 ]; then
  echo "check-symbols: product code reaches the host's files, programs or libraries outside the platform layer's"
  echo "road, or scripts/symbol-road.list is out of date."
  exit 1
fi
echo "check-symbols: only the platform layer's listed uses reach the host's files, programs and libraries"
