# Sourced by the trial scripts, from the repository's root. start_trial NAME [BUILD DIR (build/release)] builds what
# the trial runs, sets $build and $reg (its registry tool), makes $scratch (a new folder, removed at exit) and the
# demo product from that build (its extension too, where the build has one) in $scratch/product, and exports the
# trial's machine root ($QUENOR_MACHINE_ROOT, with $drive, $temp and $installation in it). shim NAME builds a
# shim or helper program from scripts/shims/ and prints its path; shim_report reads what a run's preloaded shims did.
source scripts/shims/build.sh

# build_for_trial DIR release|tests TARGET...: builds the targets in DIR, a folder with no build yet configured first
# as scripts/demo.sh (release) or scripts/test.sh (the sanitizer build with the tests) configure theirs.
build_for_trial() {
  local dir=$1 kind=$2
  shift 2
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    local flags=(-DCMAKE_BUILD_TYPE=Release -DQUENOR_TESTS=OFF)
    [ "$kind" = tests ] && flags=(-DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1
      -DQUENOR_SANITIZE=ON -DQUENOR_TESTS=ON)
    cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
  fi
  cmake --build "$dir" --target "$@" >"$dir/trial-build.log" 2>&1 || { tail -30 "$dir/trial-build.log" >&2; return 1; }
}

start_trial() {
  build=$(realpath -m "${2:-build/release}")
  build_for_trial "$build" release QuenorInstaller DemoProduct machine-reg xdelta QuenorStudio
  reg="$build/platform/machine-reg/machine-reg"
  scratch=$(mktemp -d "/tmp/quenor-$1-trial.XXXXXX")
  trap 'rm -rf "$scratch"' EXIT
  local extension=() library
  library=$(find "$build/extension" -name 'libQuenorStudio.so' -print -quit 2>/dev/null || true)
  [ -n "$library" ] && extension=(--extension "$library")
  "$build/tools/demo-product/DemoProduct" --installer "$build/wizard/QuenorInstaller" "${extension[@]}" \
    "$scratch/product" >/dev/null
  # The trial's machine, and the places in it the trials pose at.
  # TRIAL_MACHINE_NAME names the machine root's folder (one whose path holds ':', say).
  export QUENOR_MACHINE_ROOT="$scratch/${TRIAL_MACHINE_NAME:-machine}"
  drive="$QUENOR_MACHINE_ROOT/drive_c"
  temp="$drive/Users/User/AppData/Local/Temp"
  installation="$drive/Program Files/Quenor Studio/System/Installation"
}

# The ERROR and WARNING lines a run printed (its standard error in $1), indented under the trial's line for the run.
console_lines() {
  grep -a '^ERROR\|^WARNING' "$1" | cut -c1-220 | sed 's/^/    /' || true
}

# What the shims preloaded into one run did, from the file its SHIM_REPORT named, where each of the run's
# processes appends a line at its exit ("slowlook: 12", "plantlink: 3 looks, planted"): the counts summed over
# the processes, each shim marked "landed" or "POSED NOTHING". Fails when a shim posed nothing or no process
# reported (the run was killed, or the shim never loaded): such a run proves nothing.
shim_report() {
  if [ ! -s "$1" ]; then
    echo "no shim report (POSED NOTHING)"
    return 1
  fi
  awk '
    { name = $1; sub(/:$/, "", name); if (!(name in count)) order[++shims] = name; count[name] += $2 }
    /^plantlink:/ && !/not planted/ { planted = 1 }
    END {
      all = 1
      for (i = 1; i <= shims; i++) {
        name = order[i]
        landed = (name == "plantlink") ? planted : (count[name] > 0)
        all = all && landed
        what = (name == "plantlink") ? (count[name] " looks, " (planted ? "planted" : "not planted")) : count[name]
        printf "%s%s %s (%s)", (i > 1 ? ", " : ""), name, what, (landed ? "landed" : "POSED NOTHING")
      }
      exit !all
    }' "$1"
}

# start_online_services TESTS HELP_ZIP OUT: the tests' OnlineServices (from the tests' build TESTS) serving on the
# loopback, until this shell ends, the demo product made online from $build in OUT with the help index HELP_ZIP;
# sets $services (its process) and $online_setup (the setup to run). The caller's EXIT trap ends $services.
start_online_services() {
  mkfifo "$scratch/hold"
  ASAN_OPTIONS=detect_leaks=0 "$1/tests/OnlineServices" --installer "$build/wizard/QuenorInstaller" \
    --xdelta "$build/engine/xdelta/xdelta.dll" --help-index "$2" "$3" \
    <"$scratch/hold" >"$scratch/services" 2>"$scratch/services.err" &
  services=$!
  # Held open by this shell: the services end when it does.
  exec 3>"$scratch/hold"
  until grep -q '^setup ' "$scratch/services" 2>/dev/null; do
    kill -0 "$services" 2>/dev/null || { cat "$scratch/services.err"; exit 1; }
    sleep 0.2
  done
  sleep 0.5
  online_setup=$(sed -n 's/^setup //p' "$scratch/services")
}
