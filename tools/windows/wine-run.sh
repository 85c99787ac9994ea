#!/usr/bin/env bash
# Runs a program of the Windows build under wine, the way the build and the
# tests need it: the cross build's emulator (the toolchain file names this
# script), so the build's generators, ctest and tools/windows/test.sh all run
# programs alike. Our own wine prefix, no debug chatter, the mingw runtime
# DLLs and Qt's on the PATH (Qt finds its plugins beside its own DLLs), and a
# UTF-8 locale, so arguments reach the program as the shell wrote them.
set -euo pipefail
source "$(dirname "$0")/common.sh"
export WINEPREFIX="$win_wineprefix" WINEDEBUG=-all LC_ALL=C.UTF-8
WINEPATH="$(mingw_dll_path)"
if [ -d "$win_qt/bin" ]; then WINEPATH="$WINEPATH;Z:${win_qt//\//\\}\\bin"; fi
export WINEPATH
exec wine "$@"
