#!/usr/bin/env bash
# Tries the Windows package as a user would, in our wine prefix: installs
# qmpan-<version>-win64-setup.exe silently into a new folder, checks its
# files, its start-menu entry and its uninstall entry, starts the installed
# programs with nothing but the package's own DLLs (plus Qt's offscreen
# platform, for want of a display), has qmchart chart a city's clock from
# the package's time-zone database, has qmpan chart 2024-03-05 14:07 by 拆补
# and save the picture, checks the picture, checks that the zip holds the
# same files, and uninstalls. tools/windows/test.sh runs it after making
# the package.
#
# Usage: bash tools/windows/smoke-test.sh [build-dir]
set -euo pipefail
build="${1:-build-win}"
cd "$(dirname "$0")/../.."
source tools/windows/common.sh
export WINEPREFIX="$win_wineprefix" WINEDEBUG=-all LC_ALL=C.UTF-8
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM

problems=0
problem() { echo "FAILED: $*"; problems=$((problems + 1)); }

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="qmpan-$version-win64"
setup="$build/$name-setup.exe"
zip="$build/$name.zip"
for f in "$setup" "$zip"; do [ -f "$f" ] || { echo "FAILED: no $f"; exit 1; }; done
echo "$(basename "$setup"): $(du -k "$setup" | cut -f1) KiB, $(basename "$zip"): $(du -k "$zip" | cut -f1) KiB"

# A Chinese folder name, as a user's may be. (No space: the installer takes
# /D= unquoted, and wine quotes an argument with a space.)
folder='C:\qmpan-smoke\排盘'
installed="$WINEPREFIX/drive_c/qmpan-smoke/排盘"
scratch="$(realpath "$build")/smoke"
rm -rf "$installed" "$scratch"
mkdir -p "$scratch"

wine "$setup" /S "/D=$folder"
wineserver -w

# The files of the package, the start-menu entry and the uninstall entry.
expected=(qmchart.exe vantrel.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll
          Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll qt.conf translations/qtbase_zh_CN.qm
          plugins/platforms/qwindows.dll plugins/styles/qwindowsvistastyle.dll
          data/tzdata/version data/tzdata/asia uninstall.exe)
has_qmpan=0
if [ -f "$build/bin/qmpan.exe" ]; then has_qmpan=1; expected+=(qmpan.exe); fi
for f in "${expected[@]}"; do
  [ -f "$installed/$f" ] || problem "not installed: $f"
done
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/澄衡阁排盘.lnk"
[ -f "$shortcut" ] || problem "no start-menu entry"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\qmpan'
wine reg query "$uninstall_key" /v DisplayVersion 2> /dev/null | grep -q "$version" \
  || problem "no uninstall entry of version $version"

# The zip holds the same files, in a folder of the package's name.
diff <(cd "$installed" && find . -type f ! -name uninstall.exe | sed 's|^\./||' | sort) \
     <(unzip -Z1 "$zip" | grep -v '/$' | sed "s|^$name/||" | sort) > /dev/null \
  || problem "the zip and the installed folder hold different files"

# The installed qmchart prints what the build's prints, also for a city,
# whose clock it reads from the package's time-zone database in the Chinese
# folder.
for chart in "--method 拆补 2024-03-05 14:07" "--city 纽约 --time-basis clock 2024-07-01 09:00"; do
  read -ra args <<< "$chart"
  if ! printed=$(wine "$installed/qmchart.exe" "${args[@]}" 2>&1); then
    problem "the installed qmchart.exe failed: qmchart $chart: $printed"
  elif [ "$printed" != "$(tools/windows/wine-run.sh "$build/cli/qmchart.exe" "${args[@]}" 2>&1)" ]; then
    problem "the installed qmchart.exe prints another chart: qmchart $chart"
  fi
done

if [ "$has_qmpan" = 1 ]; then
  answer=$(wine "$installed/qmpan.exe" --version 2>&1 || true)
  [ "$answer" = "qmpan $version" ] || problem "qmpan.exe --version answered \"$answer\""

  # Qt's offscreen platform from the Qt build, in a folder of its own: the
  # package's plugins are the package's.
  mkdir -p "$scratch/plugins/platforms"
  cp "$win_qt/plugins/platforms/qoffscreen.dll" "$scratch/plugins/platforms/"
  picture="$scratch/chart.png"
  QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$(winepath -w "$scratch/plugins")" \
    wine "$installed/qmpan.exe" --screenshot "$(winepath -w "$picture")" --method 拆补 --at 2024-03-05T14:07 \
    || problem "qmpan.exe --screenshot failed"
  if [ -f "$picture" ]; then
    # A PNG: its signature, then the width and height of its IHDR chunk.
    header=$(od -An -tx1 -N24 "$picture" | tr -d ' \n')
    width=$((16#${header:32:8}))
    height=$((16#${header:40:8}))
    size=$(stat -c %s "$picture")
    echo "picture: ${width} × ${height}, $size bytes"
    [ "${header:0:16}" = 89504e470d0a1a0a ] || problem "the picture is no PNG"
    if [ "$width" -lt 600 ] || [ "$height" -lt 400 ] || [ "$size" -lt 20000 ]; then
      problem "the picture is too small"
    fi
  else
    problem "no picture written"
  fi
else
  echo "notice: no qmpan.exe in this build: its part is skipped"
fi

# Uninstalled in place (_?=), so that it has ended when wine returns; only
# the uninstaller itself may stay.
wine "$installed/uninstall.exe" /S "_?=$folder"
wineserver -w
left=$(cd "$installed" && find . -mindepth 1 ! -name uninstall.exe | head -5)
[ -z "$left" ] || problem "left after uninstalling: $left"
[ ! -f "$shortcut" ] || problem "the start-menu entry stays after uninstalling"
rm -rf "$WINEPREFIX/drive_c/qmpan-smoke"

if [ "$problems" -eq 0 ]; then echo "installer: all checks passed"; fi
[ "$problems" -eq 0 ]
