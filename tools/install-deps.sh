#!/usr/bin/env bash
# Installs the Debian packages qmpan needs to build, test and run.
# Idempotent: packages already installed are skipped; apt is only asked
# when something is missing. Run as root or with sudo available.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcli11-dev nlohmann-json3-dev
  libjpeg62-turbo-dev
  libnova-dev
  libhowardhinnant-date-dev tzdata
  libgeonames0
  libsqlite3-dev
  qt6-translations-l10n
  clang
  fonts-noto-cjk xvfb xauth
  # Screenshots of the desktop program under a window manager.
  openbox xdotool imagemagick
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
