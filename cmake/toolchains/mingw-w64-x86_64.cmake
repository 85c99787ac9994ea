# Cross-compiling for 64-bit Windows with Debian's mingw-w64 compilers of the
# posix thread model (the win32 model has no std::mutex or std::thread).
# The Windows dependencies live in one prefix, given as QMPAN_WIN_PREFIX
# (tools/windows/ sets it); it is searched before the compiler's own root.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   /usr/bin/x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/x86_64-w64-mingw32-windres)

# Qt for Windows lives in a prefix of its own, given as QMPAN_WIN_QT; its
# host tools (moc, uic, rcc) are the build machine's Qt of the same version.
if(NOT QMPAN_WIN_PREFIX AND DEFINED ENV{QMPAN_WIN_PREFIX})
  set(QMPAN_WIN_PREFIX "$ENV{QMPAN_WIN_PREFIX}")
endif()
if(NOT QMPAN_WIN_QT AND DEFINED ENV{QMPAN_WIN_QT})
  set(QMPAN_WIN_QT "$ENV{QMPAN_WIN_QT}")
endif()
set(CMAKE_FIND_ROOT_PATH ${QMPAN_WIN_PREFIX} ${QMPAN_WIN_QT} /usr/x86_64-w64-mingw32)
if(QMPAN_WIN_QT)
  list(APPEND CMAKE_PREFIX_PATH ${QMPAN_WIN_QT})
  file(GLOB host_qt_tools /usr/lib/*/cmake/Qt6CoreTools)
  if(host_qt_tools)
    list(GET host_qt_tools 0 host_qt_tools)
    cmake_path(GET host_qt_tools PARENT_PATH host_qt_cmake)
    set(QT_HOST_PATH /usr CACHE PATH "The build machine's Qt, for its tools")
    set(QT_HOST_PATH_CMAKE_DIR ${host_qt_cmake} CACHE PATH "The CMake folder of the build machine's Qt")
  endif()
endif()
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
