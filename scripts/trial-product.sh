# Sourced by the trial scripts, from the repository's root. start_trial NAME [BUILD DIR (build/release)] builds what
# the trial runs, sets $build and $reg (its registry tool), makes $scratch (a new folder, removed at exit) and the
# demo product from that build (its extension too, where the build has one) in $scratch/product, and exports the
# trial's machine root ($QUENOR_MACHINE_ROOT, with $drive, $temp and $installation in it). shim NAME builds a
# shim or helper program from scripts/shims/ and prints its path; shim_report reads what a run's preloaded shims did;
# trial_pose, trial_run and trial_end (below) give the trial's exit code.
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

# marking_library OUT MARK WHAT: builds at OUT a host library that appends "WHAT loaded" to MARK when it is loaded,
# exporting the entries the installer looks for in a library (the extension's, the delta library's), so that
# being chosen or loaded is never what stops it.
marking_library() {
  cat >"$scratch/marking-library.c" <<EOF
#include <stdio.h>
__attribute__((constructor)) static void loaded(void) {
  FILE* mark = fopen("$2", "a");
  if (mark) fputs("$3 loaded\\n", mark), fclose(mark);
}
void* GetInstallerExtension(void) { return 0; }
int xdelta_decode_memory(void) { return 1; }
int xdelta_encode_memory(void) { return 1; }
EOF
  gcc -shared -fPIC -O2 -o "$1" "$scratch/marking-library.c"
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

# What a trial found, in its exit code: trial_pose POSE... names the poses it means to land (a pose that gets no run
# counts as not landed); trial_run POSE LANDED HARMED (each 0 or 1) counts one run; trial_end prints the verdict and
# ends the trial: 1 when a run did harm (a host file changed, a planted program or library used, a false success),
# else 2 when a pose landed in none of its runs (the trial proved nothing there), else 0. A trial stopped by a
# failing command (its build, a tool) ends 1 when a run had done harm by then and 2 otherwise, never 0.
declare -A trial_landed=()
trial_poses=()
trial_runs=0 trial_harmed=0
trial_pose() {
  local pose
  for pose in "$@"; do
    [ -n "${trial_landed[$pose]+set}" ] && continue
    trial_poses+=("$pose")
    trial_landed[$pose]=0
  done
}
trial_run() {
  trial_pose "$1"
  [ "$2" = 1 ] && trial_landed[$1]=1
  [ "$3" = 1 ] && trial_harmed=$((trial_harmed + 1))
  trial_runs=$((trial_runs + 1))
}
trial_stopped() {
  trap - ERR
  echo "trial: stopped at line $1 by a failing command, after $trial_runs runs, $trial_harmed with harm" \
    "(exit $([ "$trial_harmed" -gt 0 ] && echo 1 || echo 2))" >&2
  [ "$trial_harmed" -gt 0 ] && exit 1
  exit 2
}
set -o errtrace
trap 'trial_stopped $LINENO' ERR
trial_end() {
  local pose never=()
  for pose in "${trial_poses[@]}"; do
    [ "${trial_landed[$pose]}" = 1 ] || never+=("$pose")
  done
  local unposed="no run"
  [ ${#never[@]} -gt 0 ] && unposed="no run landed $(printf '%s, ' "${never[@]}" | sed 's/, $//')"
  if [ "$trial_harmed" -gt 0 ]; then
    echo "trial: HARM FOUND in $trial_harmed of $trial_runs runs$([ ${#never[@]} -gt 0 ] && echo "; $unposed") (exit 1)"
    exit 1
  fi
  if [ ${#trial_poses[@]} -eq 0 ] || [ ${#never[@]} -gt 0 ]; then
    echo "trial: POSED NOTHING: $unposed; no harm found in $trial_runs runs (exit 2)"
    exit 2
  fi
  echo "trial: no harm found in $trial_runs runs, every pose landed (exit 0)"
  exit 0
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
    kill -0 "$services" 2>/dev/null || { cat "$scratch/services.err"; exit 2; }
    sleep 0.2
  done
  sleep 0.5
  online_setup=$(sed -n 's/^setup //p' "$scratch/services")
}
