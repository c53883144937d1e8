#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the tools need, those missing only: with every one present
# it asks nothing of apt and needs no root. Missing ones are installed as root, or through sudo; a user with
# neither is told in one line which packages are missing and the command that installs them, and the run fails.
# Another apt at work holds its lock: this one waits for it (up to ten minutes) rather than fail.
# Usage: scripts/install-deps.sh [--fuzz] [--bench]
set -euo pipefail

# Real packages only: dpkg reports a virtual name (one another package provides) as never installed, and a run
# would go to apt every time. clang's sanitizer runtime is only recommended by clang-14, so it is named here, and so
# is llvm, whose llvm-symbolizer the sanitizers look for to name a failure's files and lines.
packages=(
  build-essential clang-14 libclang-rt-14-dev llvm cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev libarchive-dev libpcre2-dev libjpeg62-turbo-dev libpng-dev libpixman-1-dev
  libcurl4-openssl-dev libpugixml-dev libsqlite3-dev libssl-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev qt6-qpa-plugins libxcb1-dev libxcb-xtest0-dev fonts-dejavu-core xvfb
  libcpp-httplib-dev tinyproxy openbox 7zip xdelta3 curl zip unzip locales bc
  python3 sqlite3
)
for option in "$@"; do
  case $option in
    # libFuzzer for fuzz/run.sh; the build does not need it.
    --fuzz) packages+=(libfuzzer-14-dev) ;;
    # What bench/README.md's commands use beside the build.
    --bench) packages+=(strace time e2fsprogs) ;;
    *) echo "install-deps: unknown option $option (--fuzz, --bench)" >&2; exit 2 ;;
  esac
done

# The named packages dpkg does not report installed, in one query.
missing_packages() {
  { dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
    awk 'NR == FNR { if ($1 == "installed") have[$2] = 1; next } !($0 in have)' - <(printf '%s\n' "${packages[@]}")
}
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  # sudo when it lets this user in: without asking, or asking at a terminal.
  if command -v sudo >/dev/null && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    as_root=(sudo)
  else
    echo "install-deps: missing packages: ${missing[*]}; install them as root with:" \
      "apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
fi
echo "install-deps: installing ${missing[*]}"
apt=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive LC_ALL=C apt-get -qq -o DPkg::Lock::Timeout=600)
# The lock option waits for dpkg's lock only: the package lists' lock, which update takes, is tried again while
# another apt holds it, for as long.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for try in $(seq 120); do
  "${apt[@]}" update 2>"$errors" && break
  if ! grep -q 'Could not get lock' "$errors" || [ "$try" -eq 120 ]; then
    cat "$errors" >&2
    exit 1
  fi
  [ "$try" -eq 1 ] && echo "install-deps: another apt holds its lock; waiting for it" >&2
  sleep 5
done
"${apt[@]}" install -y --no-install-recommends "${missing[@]}" >/dev/null
mapfile -t missing < <(missing_packages)
if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: apt installed, but dpkg does not report ${missing[*]} installed: name the real package" >&2
  exit 1
fi
