#!/usr/bin/env bash
# Builds the libraries of the engine, qmchart and their tests for 64-bit
# Windows from Debian's source packages into $win_prefix: libnova,
# GoogleTest, libjpeg-turbo, SQLite (with FTS5) and date/tz, all static; puts
# the text of the IANA time-zone database from Debian's tzdata source there
# (share/tzdata), which the Windows package carries; and copies the host's
# header-only CLI11 and nlohmann_json there. Each library is built
# once: its stamp in $win_prefix/stamps (which keeps the time it took) marks
# it done; delete the stamp to build it again.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build_root="$win_cache/deps-build"
stamps="$win_prefix/stamps"
mkdir -p "$build_root" "$stamps" "$win_prefix/include" "$win_prefix/lib"

# Runs build_$1 unless $1 is stamped, and stamps it with the time taken.
step() {
  if [ -f "$stamps/$1" ]; then echo "$1: installed ($(cat "$stamps/$1"))"; return; fi
  local start=$SECONDS
  "build_$1"
  echo "built in $((SECONDS - start)) s" > "$stamps/$1"
  echo "$1: $(cat "$stamps/$1")"
}

# Configures the source folder $1 in the build folder $2 for Windows, with
# the options that follow.
cross_configure() {
  local src="$1" build="$2"; shift 2
  cmake -G Ninja -S "$src" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$win_toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$win_prefix" "$@" > /dev/null
}

# Builds and installs the CMake project in $1 with the options that follow.
cross_install() {
  local src="$1" build="$build_root/${1##*/}"; shift
  cross_configure "$src" "$build" "$@"
  cmake --build "$build" -j2
  cmake --install "$build" > /dev/null
}

# Applies tools/windows/patches/$2 to the source folder $1, once.
apply_patch() {
  local patch="$repo_root/tools/windows/patches/$2"
  if ! patch -d "$1" -p1 -R -f -s --dry-run < "$patch" > /dev/null 2>&1; then
    patch -d "$1" -p1 -f -s < "$patch"
  fi
}

build_libnova() {
  local src build="$build_root/libnova"
  src=$(debian_source libnova)
  apply_patch "$src" libnova-win64-time_t.patch
  # Its CMake build writes no config.h; HAVE_ROUND is all that julian_day.c reads.
  mkdir -p "$build"
  echo '#define HAVE_ROUND 1' > "$build/config.h"
  cross_configure "$src" "$build" -DBUILD_SHARED_LIBRARY=OFF -DCMAKE_C_FLAGS="-I$build"
  cmake --build "$build" -j2 --target libnova
  # The library alone: its examples and test program are not needed.
  install -D -m644 -t "$win_prefix/include/libnova" "$src"/src/libnova/*.h
  install -m644 "$build/lib/liblibnova.a" "$win_prefix/lib/libnova.a"
}

build_googletest() {
  # gtest's own Windows threads, not pthreads: the library and the tests
  # must agree on GTEST_HAS_PTHREAD.
  cross_install "$(debian_source googletest)" -Dgtest_disable_pthreads=ON
}

build_libjpeg() {
  # No SIMD: that would need nasm, and the pictures are small.
  cross_install "$(debian_source libjpeg-turbo)" -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
}

build_sqlite() {
  local src build="$build_root/sqlite"
  src=$(debian_source sqlite3)
  mkdir -p "$build"
  # The amalgamation is generated on the host (it needs tclsh), then compiled
  # for Windows.
  (cd "$build" && "$src/configure" -q --disable-tcl > /dev/null && make -s sqlite3.c > /dev/null)
  x86_64-w64-mingw32-gcc-posix -O2 -DSQLITE_ENABLE_FTS5 -DSQLITE_THREADSAFE=1 \
    -c "$build/sqlite3.c" -o "$build/sqlite3.o"
  rm -f "$win_prefix/lib/libsqlite3.a"
  x86_64-w64-mingw32-ar rcs "$win_prefix/lib/libsqlite3.a" "$build/sqlite3.o"
  install -m644 "$build/sqlite3.h" "$src/src/sqlite3ext.h" "$win_prefix/include/"
}

# Howard Hinnant's date/tz on the text database in a folder the program names
# (set_install): no download, no curl, no system zoneinfo. USE_OS_TZDB=0 is
# part of the installed target's interface; on Windows date/tz.h makes
# HAS_REMOTE_API and AUTO_DOWNLOAD 0 by itself. The C locale alone, as
# Debian builds it.
build_date() {
  local src
  src=$(debian_source howardhinnant-date)
  apply_patch "$src" date-win64-zone-names-optional.patch
  apply_patch "$src" date-indented-comments.patch
  cross_install "$src" -DBUILD_TZ_LIB=ON -DMANUAL_TZ_DB=ON -DUSE_SYSTEM_TZ_DB=OFF \
    -DBUILD_SHARED_LIBS=OFF -DCOMPILE_WITH_C_LOCALE=ON -DENABLE_DATE_TESTING=OFF
}

# The database's text files, in the files date/tz reads, from Debian's source
# of the tzdata package, so the version is Debian's; and the same data as
# Debian's zoneinfo, which the Linux build reads: Debian compiles the main
# data together with backzone's older history of the zones in zone.tab
# (Oslo before 1970 is not Berlin), so ziguard.awk puts them together here
# the same way. It writes one line for each line it reads, so its output is
# cut back into the files it came from; backzone's part goes at the end of
# backward.
build_tzdata() {
  local src dest="$win_prefix/share/tzdata" merged="$build_root/tzdata.main" f lines from=1
  local files=(africa antarctica asia australasia europe northamerica southamerica etcetera backward backzone)
  src=$(debian_source tzdata)
  mkdir -p "$build_root"
  (cd "$src" && awk -v DATAFORM=main -v PACKRATDATA=backzone -v PACKRATLIST=zone.tab \
     -f ziguard.awk "${files[@]}") > "$merged"
  [ "$(wc -l < "$merged")" -eq "$(cd "$src" && cat "${files[@]}" | wc -l)" ] \
    || { echo "ziguard.awk did not keep the lines" >&2; return 1; }
  rm -rf "$dest"
  install -d "$dest"
  for f in "${files[@]}"; do
    lines=$(wc -l < "$src/$f")
    local out="$dest/$f"
    [ "$f" = backzone ] && out="$dest/backward"
    sed -n "${from},$((from + lines - 1))p" "$merged" >> "$out"
    from=$((from + lines))
  done
  install -m644 -t "$dest" "$src/leapseconds" "$src/version"
  chmod 644 "$dest"/*
}

# Headers and CMake package files only: the host's Debian packages serve the
# cross build unchanged.
build_headers() {
  (cd /usr && cp -r --parents include/CLI share/cmake/CLI11 \
     include/nlohmann share/cmake/nlohmann_json "$win_prefix/")
}

for lib in libnova googletest libjpeg sqlite date tzdata headers; do step "$lib"; done
