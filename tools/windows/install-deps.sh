#!/usr/bin/env bash
# Installs the Debian packages the Windows cross-build needs: the mingw-w64
# compilers of the posix thread model (the win32 model has no std::mutex),
# wine to run the results, NSIS for the installer, dpkg-dev for
# `apt-get source`, tclsh for SQLite's amalgamation, and what the host's own
# qmchart needs (the Windows one is compared with it; CLI11 and nlohmann_json
# serve both builds). Adds a deb-src entry for the mirror the machine already
# uses, so the Windows libraries can be built from Debian's own sources.
# Idempotent; run as root or with sudo available.
set -euo pipefail

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive

packages=(
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-tools
  wine wine64
  nsis zip unzip
  dpkg-dev ninja-build cmake pkg-config patch
  tcl
  build-essential libnova-dev libcli11-dev nlohmann-json3-dev
  qt6-base-dev-tools qt6-tools-dev-tools qt6-translations-l10n
)

# deb-src for the same mirror and suites as the binary entries.
src_list=/etc/apt/sources.list.d/qmpan-deb-src.sources
updated=0
if [ ! -f "$src_list" ]; then
  uri=$(sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/debian.sources 2>/dev/null | head -n1)
  uri=${uri:-http://deb.debian.org/debian}
  printf 'Types: deb-src\nURIs: %s\nSuites: bookworm bookworm-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$uri" | "${sudo_cmd[@]}" tee "$src_list" > /dev/null
  "${sudo_cmd[@]}" apt-get update -q
  updated=1
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  [ "$updated" = 1 ] || "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
