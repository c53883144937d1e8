#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need. Safe to run again.
set -euo pipefail

packages=(
  build-essential clang-14 cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev libarchive-dev libpcre2-dev libjpeg62-turbo-dev libpng-dev libpixman-1-dev
  libcurl4-openssl-dev libpugixml-dev libsqlite3-dev libssl-dev nlohmann-json3-dev
  qt6-base-dev qt6-svg-dev libqt6svg6-dev qt6-qpa-plugins libxcb1-dev libxcb-xtest0-dev fonts-dejavu-core xvfb
  libcpp-httplib-dev tinyproxy openbox 7zip xdelta3 curl zip unzip locales bc
  python3 sqlite3
)

# --fuzz: libFuzzer for fuzz/run.sh; the build does not need it.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(libfuzzer-14-dev)
fi
# --bench: what bench/README.md's commands use beside the build.
if [ "${1:-}" = "--bench" ]; then
  packages+=(strace time e2fsprogs)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
