# Shared settings of the Windows scripts; sourced, not run.
# The cache lives outside the work tree, so that a fresh clone reuses the
# long builds (Qt above all) of an earlier one.
repo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
win_cache="${QMPAN_WIN_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/qmpan-windows}"
win_src="$win_cache/src"          # Debian source packages
win_prefix="$win_cache/prefix"    # libnova, libjpeg, SQLite, GoogleTest, date
win_qt="$win_cache/qt6"           # qtbase for mingw
win_toolchain="$repo_root/cmake/toolchains/mingw-w64-x86_64.cmake"
export QMPAN_WIN_PREFIX="$win_prefix" QMPAN_WIN_QT="$win_qt"
mkdir -p "$win_src" "$win_prefix"

# Unpacks Debian's source package $1 into $win_src once; prints its folder.
debian_source() {
  local pkg="$1" dir
  dir=$(find "$win_src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  if [ -z "$dir" ]; then
    (cd "$win_src" && apt-get source -q "$pkg" >&2)
    dir=$(find "$win_src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
  fi
  [ -n "$dir" ] || { echo "no source for $pkg" >&2; return 1; }
  echo "$dir"
}

# Wine: a prefix of our own in the cache, and the folders of the mingw
# runtime DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1) as its PATH.
win_wineprefix="$win_cache/wine"
mingw_dll_path() {
  local dll dir path=""
  for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    dir=$(dirname "$(realpath "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")")")
    dir="Z:${dir//\//\\}"
    case ";$path;" in *";$dir;"*) ;; *) path="${path:+$path;}$dir" ;; esac
  done
  echo "$path"
}
