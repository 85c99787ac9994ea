#!/usr/bin/env bash
# The Windows build, tested under wine. Installs what is missing, builds the
# Windows libraries, cross-builds the engine, search, interpret, qmchart and
# their tests, runs every test under wine (the slow sweeps and the 1901-2050
# digests too), and compares qmchart.exe's output byte for byte with the
# Linux qmchart's for each command of tools/windows/compare-moments.txt.
#
# With Qt for Windows in the cache (tools/windows/build-qt.sh, built here
# when missing unless --no-qt-build is given) the same build also holds the
# desktop program, vantrel.dll and their libraries: their tests run under
# wine on Qt's offscreen platform, the package is made (windows_package), and
# its installer is tried: installed silently into the wine prefix, the
# installed programs started, a chart saved as a picture, and uninstalled.
#
# Usage: bash tools/windows/test.sh [--no-qt-build] [build-dir [host-qmchart]]
#   --no-qt-build  never build Qt (about two hours); without it in the cache
#                  the desktop program's part is skipped
#   build-dir      the Windows build, from the top of the work tree (default build-win)
#   host-qmchart   a Linux qmchart to compare with; by default one is built
#                  in build-host (engine and qmchart only)
set -euo pipefail

qt_build=1
if [ "${1:-}" = --no-qt-build ]; then qt_build=0; shift; fi
build="${1:-build-win}"
host_qmchart="${2:+$(realpath "$2")}"
cd "$(dirname "$0")/../.."
source tools/windows/common.sh
run="$repo_root/tools/windows/wine-run.sh"

section() { printf '\n== %s\n' "$*"; }
seconds_since() { echo "$((SECONDS - $1)) s"; }

section "packages"
bash tools/windows/install-deps.sh

section "Windows libraries"
start=$SECONDS
bash tools/windows/build-deps.sh
echo "libraries: $(seconds_since "$start")"

section "wine"
export WINEPREFIX="$win_wineprefix" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wineboot -i > /dev/null 2>&1
  wineserver -w
fi
echo "prefix $WINEPREFIX, runtime DLLs from $(mingw_dll_path)"

section "Qt for Windows"
has_qt() { [ -f "$win_qt/lib/cmake/Qt6Widgets/Qt6WidgetsConfig.cmake" ] && [ -f "$win_qt/plugins/platforms/qwindows.dll" ]; }
if ! has_qt && [ "$qt_build" = 1 ]; then
  start=$SECONDS
  bash tools/windows/build-qt.sh
  echo "Qt: $(seconds_since "$start")"
fi
gui=OFF
if has_qt; then
  gui=ON
  echo "Qt in $win_qt: the desktop program's part runs"
else
  echo "notice: no Qt for Windows in $win_qt: the desktop program's part is skipped (tools/windows/build-qt.sh builds Qt)"
fi

section "cross build ($build)"
start=$SECONDS
cmake -G Ninja -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$win_toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQMPAN_BUILD_GUI="$gui" -DQMPAN_BUILD_BENCH=OFF > /dev/null
cmake --build "$build" -j2
echo "cross build: $(seconds_since "$start")"
qmpan_exe="$build/bin/qmpan.exe"
if [ "$gui" = ON ] && [ ! -f "$qmpan_exe" ]; then
  echo "notice: qmpan.exe is not built (the case library needs Qt SQL, which Qt for Windows lacks): its tests and its part of the smoke test are skipped"
fi

section "tests under wine"
tests=(ganzhi/ganzhi_tests calendar/calendar_tests chart/chart_tests chart/chart_sweep_tests
       place/place_tests search/search_tests interpret/interpret_tests interpret/interpret_note_format_tests
       cases/case_tests
       cli/cli_tests cli/chart_digest_tests)
if [ "$gui" = ON ]; then
  tests+=(vantrel/vantrel_rules_tests vantrel/vantrel_library_tests vantrel/qmexport_tests)
  for t in app/app_tests; do
    if [ -f "$build/tests/$t.exe" ]; then tests+=("$t"); fi
  done
fi
logs="$build/wine-test-logs"
mkdir -p "$logs"
start=$SECONDS
total=0
failed=()
for t in "${tests[@]}"; do
  log="$logs/${t#*/}.log"
  status=0
  (cd "$build" && QT_QPA_PLATFORM=offscreen "$run" "tests/$t.exe" --gtest_brief=1) > "$log" 2>&1 || status=$?
  ran=$(sed -n 's/^\[==========\] \([0-9]*\) tests\{0,1\} from .* ran\..*/\1/p' "$log")
  total=$((total + ${ran:-0}))
  if [ "$status" -ne 0 ] || ! grep -q '^\[  PASSED  \]' "$log"; then
    failed+=("$t")
    echo "FAILED: $t (log: $log)"
    grep -E '^\[  FAILED  \]' "$log" | head -20 || true
  else
    echo "ok: $t (${ran:-0} tests)"
  fi
done
if [ "$gui" = ON ]; then
  # The tests that are no test program of their own: vantrel's exports and
  # its loading from an installed folder, qmpan's answers on the terminal.
  # Each folder alone: ctest in the top folder would list the tests of every
  # test program under wine first.
  log="$logs/ctest.log"
  : > "$log"
  ctest_ok=1
  for dir in tests/vantrel tests/app; do
    [ -f "$build/$dir/CTestTestfile.cmake" ] || continue
    ctest --test-dir "$build/$dir" -R '^(vantrel\.|qmpan_)' --output-on-failure >> "$log" 2>&1 || ctest_ok=0
  done
  if [ "$ctest_ok" = 1 ]; then
    echo "ok: $(grep -c ' Passed ' "$log") tests through ctest"
  else
    failed+=(ctest)
    echo "FAILED: ctest (log: $log)"
    grep -E 'Failed|\*\*\*' "$log" | head -20 || true
  fi
fi
echo "tests under wine: $total run in $(seconds_since "$start"), ${#failed[@]} executable(s) failing"

smoke_ok=1
if [ "$gui" = ON ]; then
  section "package"
  start=$SECONDS
  cmake --build "$build" --target windows_package
  echo "package: $(seconds_since "$start")"

  section "the installer, tried"
  if ! bash tools/windows/smoke-test.sh "$build"; then smoke_ok=0; fi
fi

section "qmchart.exe against the Linux qmchart"
if [ -z "$host_qmchart" ]; then
  cmake -G Ninja -S . -B build-host -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQMPAN_BUILD_GUI=OFF -DQMPAN_BUILD_TESTS=OFF -DQMPAN_BUILD_BENCH=OFF > /dev/null
  cmake --build build-host -j2 --target qmchart
  host_qmchart=build-host/cli/qmchart
fi
out="$build/compare"
rm -rf "$out" && mkdir -p "$out"
commands=0
differing=0
while IFS= read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  commands=$((commands + 1))
  mapfile -d '' args < <(xargs printf '%s\0' <<< "$line")
  for side in linux windows; do
    program=("$host_qmchart")
    [ "$side" = windows ] && program=("$run" "$build/cli/qmchart.exe")
    status=0
    "${program[@]}" "${args[@]}" > "$out/$commands.$side.out" 2> "$out/$commands.$side.err" || status=$?
    echo "$status" > "$out/$commands.$side.status"
  done
  for part in out err status; do
    if ! cmp -s "$out/$commands.linux.$part" "$out/$commands.windows.$part"; then
      differing=$((differing + 1))
      echo "DIFFERENT ($part): qmchart $line"
      diff "$out/$commands.linux.$part" "$out/$commands.windows.$part" | head -10 || true
      break
    fi
  done
done < tools/windows/compare-moments.txt
echo "compared: $commands commands, $((commands - differing)) identical, $differing different (outputs in $out)"

[ ${#failed[@]} -eq 0 ] && [ "$differing" -eq 0 ] && [ "$smoke_ok" = 1 ]
