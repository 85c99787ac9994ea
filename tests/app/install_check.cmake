# Installs the qmpan component into a scratch prefix and checks that the
# program, its desktop entry and its icon arrive, and that the entry names
# them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component qmpan --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
include(GNUInstallDirs)
set(desktop ${PREFIX}/${CMAKE_INSTALL_DATADIR}/applications/qmpan.desktop)
set(icon ${PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps/qmpan.png)
foreach(file ${PREFIX}/${CMAKE_INSTALL_BINDIR}/qmpan ${desktop} ${icon})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(STRINGS ${desktop} lines)
foreach(wanted "[Desktop Entry]" "Type=Application" "Exec=qmpan" "Icon=qmpan")
  list(FIND lines "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "qmpan.desktop lacks \"${wanted}\"")
  endif()
endforeach()
# A PNG of 256 × 256 pixels: the signature, then the IHDR width and height.
file(READ ${icon} header LIMIT 24 HEX)
if(NOT header MATCHES "^89504e470d0a1a0a0000000d494844520000010000000100$")
  message(FATAL_ERROR "the icon is no 256 × 256 PNG: ${header}")
endif()
