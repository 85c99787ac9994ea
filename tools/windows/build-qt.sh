#!/usr/bin/env bash
# Builds Debian's qtbase 6.4.2 for 64-bit Windows into the cache
# ($QMPAN_WIN_CACHE/qt6): Core, Gui, Widgets, Test, the Windows and offscreen
# platform plugins and the Vista style. Reused when present; the first build
# takes about 45 minutes on two cores. The host tools (moc, uic, rcc) are
# Debian's own 6.4.2, hence QT_HOST_PATH=/usr.
set -euo pipefail
source "$(dirname "$0")/common.sh"

if [ -f "$win_qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] \
   && [ -f "$win_qt/plugins/platforms/qwindows.dll" ]; then
  echo "Qt for Windows: cached in $win_qt"
  exit 0
fi

src=$(debian_source qt6-base)
build="$win_cache/qt6-build"
# Not in the dfsg source: wintab.h (tablet events) and SQLite (the case
# library has its own). OpenGL stays on, dynamic: the Windows platform plugin
# of 6.4.2 does not compile without it.
cmake -G Ninja -S "$src" -B "$build" \
  -DCMAKE_TOOLCHAIN_FILE="$win_toolchain" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$win_qt" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
  -DFEATURE_tabletevent=OFF -DFEATURE_dbus=OFF -DFEATURE_icu=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF \
  -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_vulkan=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_testlib=ON \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_pcre2=OFF \
  -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF
start=$(date +%s)
cmake --build "$build" --parallel "$(nproc)"
cmake --install "$build"
echo "Qt for Windows: built in $(( ($(date +%s) - start) / 60 )) min"
