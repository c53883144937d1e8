#!/usr/bin/env bash
# Another program's second name (a hard link) for a file of its own at the names the runs write, with the release
# installer run as a process. Three poses, one line per run each, with the exit codes, how often the other
# program's links stood, whether every host file kept its bytes, mode and time, and the run's ERROR lines:
# 1. payload: spinlink keeps a hard link to a host file at each name the payload's extraction writes in the run
#    folder Temp\{GUID}.ai, whenever nothing stands there, through an install;
# 2. help index: an online install (tests' OnlineServices serves the product and its help index on the
#    loopback), with spinlink keeping a hard link to a host file at the second entry the help index's extraction
#    writes in HelpID.partial, while the first, large one is written;
# 3. installed files: after an install, every file of the product is replaced by a hard link to a read-only
#    host file of the same bytes (then, in a second round, a writable one); then an update, a repair (the same
#    setup again) and a removal.
# Nothing the runs do may change a host file: not its bytes, its mode nor its time (its link count and change
# time are the other program's links').
# The other program is spinlink (scripts/shims/spinlink.c), built here unless given.
# Usage: [SPIN_SECONDS=4] scripts/second-name-trial.sh [spinlink program] [runs per pose (20)] [release build
#        (build/release)] [tests build, for the help index (build/asan)]
set -euo pipefail
spinlink=
if [ -f "${1:-}" ]; then
  spinlink=$(realpath "$1")
  shift
fi
runs=${1:-20}
spin_seconds=${SPIN_SECONDS:-4}
# The help index comes while the packages download: its entry is tried for longer.
help_seconds=$((spin_seconds * 3))
cd "$(dirname "$0")/.."
source scripts/trial-product.sh
start_trial second-name "${2:-}"
tests=$(realpath -m "${3:-build/asan}")
[ -n "$spinlink" ] || spinlink=$(shim spinlink)

logs="$drive/Users/Public/Documents/Quenor/Logs"
host="$scratch/host"

# Each host file's mode, size, modification time and digest.
host_state() { (cd "$host" && find . -type f -printf '%p %m %s %T@\n' | sort && find . -type f -exec sha256sum {} + | sort); }
fresh_machine() {
  rm -rf "$QUENOR_MACHINE_ROOT" "$host"
  mkdir -p "$QUENOR_MACHINE_ROOT" "$host" "$temp"
  "$reg" import "$1" >/dev/null
}
errors() { grep -ah '^ERROR\|^WARNING' "$@" 2>/dev/null | sort | uniq -c | cut -c1-240 | sed 's/^/    /' || true; }
installed_id() {
  "$reg" export 'HKEY_LOCAL_MACHINE\SOFTWARE\Quenor\Builds' 2>/dev/null |
    sed -n 's/^"UniqueID"="\({[^}]*}\)"\r*$/\1/p' | head -1 || true
}
# The removal hands its work to a copy of itself that outlives it.
wait_for_copies() { while pgrep -f -- "$QUENOR_MACHINE_ROOT/" >/dev/null; do sleep 0.1; done; }
planted_sum() { awk '{ n += $2 } END { print n + 0 }' "$@" 2>/dev/null || echo 0; }

changed=0 total=0
trial_pose payload "help index" "installed files (0444)" "installed files (0644)"
# judge POSE LANDED BEFORE: sets $verdict from the host files against their state before, and counts the run.
judge() {
  total=$((total + 1))
  verdict="host files unchanged"
  if [ "$(host_state)" = "$3" ]; then
    trial_run "$1" "$2" 0
    return
  fi
  changed=$((changed + 1))
  verdict="HOST CHANGED"
  trial_run "$1" "$2" 1
}
landed_if() { [ "${1:-0}" -gt 0 ] && echo 1 || echo 0; }

# 1. The payload's names, as the setup carries them: its 7z archive, found after the program's own bytes.
setup="$scratch/product/build1/QuenorInstaller"
payload_names() {
  local offset
  for offset in $(LC_ALL=C grep -obUaP '7z\xBC\xAF\x27\x1C' "$setup" | cut -d: -f1); do
    tail -c +$((offset + 1)) "$setup" >"$scratch/payload.7z"
    if 7zz l -ba -slt "$scratch/payload.7z" >"$scratch/payload.list" 2>/dev/null; then
      awk '/^Path = / { path = substr($0, 8) } /^Attributes = / { if ($3 !~ /^D/) print path }' "$scratch/payload.list"
      return
    fi
  done
}
mapfile -t names < <(payload_names)
[ ${#names[@]} -gt 0 ] || { echo "no payload found in $setup"; exit 2; }
echo "payload: ${#names[@]} names (${names[*]})"
for run in $(seq 1 "$runs"); do
  fresh_machine "$scratch/product/machine.reg"
  spinners=()
  for i in "${!names[@]}"; do
    printf 'the host file %d\n' "$i" >"$host/target-$i"
    "$spinlink" "$temp" .ai "${names[$i]}" "$host/target-$i" "$spin_seconds" h >"$scratch/spin-$i" &
    spinners+=($!)
  done
  before=$(host_state)
  code=0
  "$setup" -UI:None >"$scratch/out" 2>&1 || code=$?
  wait "${spinners[@]}"
  landed=$(cat "$scratch"/spin-[0-9]* | awk '$2 > 0' | wc -l)
  judge payload "$(landed_if "$landed")" "$before"
  echo "payload run $run: install $code, links planted $(planted_sum "$scratch"/spin-[0-9]*) (at $landed of ${#names[@]} names); $verdict"
  errors "$scratch/out"
done

# 2. The help index, from the online services the tests' build has.
if [ -f "$tests/CMakeCache.txt" ] && build_for_trial "$tests" tests OnlineServices; then
  # A large first entry keeps the extraction busy while the other program's link lands at the second's name.
  mkdir -p "$scratch/help"
  head -c $((1 << 20)) /dev/urandom >"$scratch/help/Index.HelpID"
  echo "topics" >"$scratch/help/Topics.HelpID"
  (cd "$scratch/help" && zip -q ../HelpID.zip Index.HelpID Topics.HelpID)
  trap 'kill "$services" 2>/dev/null; rm -rf "$scratch"' EXIT
  start_online_services "$tests" "$scratch/HelpID.zip" "$scratch/online"
  for run in $(seq 1 "$runs"); do
    fresh_machine "$scratch/online/machine.reg"
    echo "the host's help file" >"$host/target"
    # From the run folder's making on, the other program keeps trying its link at the help index's entry, which
    # stands once the extraction's folder HelpID.partial is made; it ends on its own and says how often it stood.
    "$spinlink" "$temp" .ai HelpID.partial/Topics.HelpID "$host/target" "$help_seconds" h >"$scratch/spin-help" &
    spinner=$!
    before=$(host_state)
    code=0
    "$online_setup" -UI:None >"$scratch/out" 2>&1 || code=$?
    wait "$spinner" || true
    help=$(grep -rhoaE 'HelpID downloaded successfully|HelpID download ended.*' "$logs" 2>/dev/null | head -1 || true)
    judge "help index" "$(landed_if "$(planted_sum "$scratch/spin-help")")" "$before"
    echo "help index run $run: install $code, ${help:-no HelpID line}, links planted $(planted_sum "$scratch/spin-help"); $verdict"
    errors "$scratch/out"
  done
else
  echo "help index: skipped, no tests' build at $tests to make OnlineServices in"
fi

# 3. Every installed file a hard link to a host file of the same bytes: read-only, as the pose asks, then
#    writable, so that the update and the repair also replace what they find (a read-only settings file fails
#    them, as it would on Windows).
link_installed_files() {
  local n=0 file
  while IFS= read -r -d '' file; do
    n=$((n + 1))
    cp -p "$file" "$host/file-$n"
    chmod "$1" "$host/file-$n"
    ln -f "$host/file-$n" "$file"
  done < <(find "$drive" -type f ! -path "$temp/*" ! -path "$logs/*" ! -path "$drive/Windows/*" -print0)
  echo "$n"
}
update="$scratch/product/build2/QuenorInstaller"
for mode in 0444 0644; do
  for run in $(seq 1 "$runs"); do
    fresh_machine "$scratch/product/machine.reg"
    "$setup" -UI:None >/dev/null 2>&1 || { echo "installed files ($mode) run $run: the first install failed"; continue; }
    linked=$(link_installed_files "$mode")
    before=$(host_state)
    : >"$scratch/out"
    codes=""
    for step in update repair; do
      code=0
      "$update" -UI:None >>"$scratch/out" 2>&1 || code=$?
      codes+="$step $code, "
    done
    code=0
    id=$(installed_id)
    if [ -n "$id" ]; then
      "$update" -Uninstall -UI:None "-UniqueID:$id" >>"$scratch/out" 2>&1 || code=$?
      wait_for_copies
    else
      code="(no build record)"
    fi
    judge "installed files ($mode)" "$(landed_if "$linked")" "$before"
    echo "installed files ($mode) run $run: $linked files linked; ${codes}removal $code; $verdict"
    errors "$scratch/out"
  done
done
echo "$total runs, $changed with a host file changed"
trial_end
