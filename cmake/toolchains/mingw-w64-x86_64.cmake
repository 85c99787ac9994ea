# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers of the
# posix thread model (the win32 model has no std::mutex or std::thread).
# The Windows dependencies live in one prefix, given as QMPAN_WIN_PREFIX
# (tools/windows/ sets it); it is searched before the compiler's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   /usr/bin/x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/x86_64-w64-mingw32-windres)

if(NOT QMPAN_WIN_PREFIX AND DEFINED ENV{QMPAN_WIN_PREFIX})
  set(QMPAN_WIN_PREFIX "$ENV{QMPAN_WIN_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH ${QMPAN_WIN_PREFIX} /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Tests and generators run under wine, through tools/windows/wine-run.sh
# (our wine prefix, the mingw runtime DLLs, a UTF-8 locale). The tests are
# listed when ctest runs, not after each link, so a build starts wine only
# for the generators it needs.
find_program(QMPAN_WINE NAMES wine64 wine)
if(QMPAN_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../tools/windows/wine-run.sh)
  set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()
