# The Windows package: what `cmake --install` puts beside the programs so
# that the folder runs on a Windows without anything else installed, and the
# windows_package target, which makes qmpan-<version>-win64.zip and
# qmpan-<version>-win64-setup.exe in the build folder from it.
#
# The folder holds the programs and vantrel.dll at its top, with the mingw
# runtime and Qt's DLLs beside them, Qt's plugins in plugins/, Qt's Chinese
# texts in translations/, a qt.conf that names both folders, and the
# time-zone database in data/tzdata.

function(qmpan_windows_package)
  # The mingw runtime the programs and Qt's DLLs were linked with.
  foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "The compiler does not know where ${dll} is")
    endif()
    file(REAL_PATH "${found}" found)
    install(FILES "${found}" DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endforeach()

  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets
          DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsIntegrationPlugin
          DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/platforms COMPONENT runtime)
  install(IMPORTED_RUNTIME_ARTIFACTS Qt6::QWindowsVistaStylePlugin
          DESTINATION ${CMAKE_INSTALL_BINDIR}/plugins/styles COMPONENT runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/cmake/windows/qt.conf DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)

  # Qt's own texts in Chinese (the standard buttons, the file dialog), which
  # the program loads from Qt's translations folder (qt_translations.cpp).
  # The .qm files are the same on every system: Debian's are taken.
  find_file(QMPAN_QT_CHINESE qtbase_zh_CN.qm
            PATHS /usr/share/qt6/translations ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
  if(QMPAN_QT_CHINESE)
    install(FILES ${QMPAN_QT_CHINESE} DESTINATION ${CMAKE_INSTALL_BINDIR}/translations COMPONENT runtime)
    # In the build folder too, beside qmpan.exe and the GUI tests, which
    # look there when Qt's own folder has none.
    foreach(dir ${PROJECT_BINARY_DIR}/bin ${PROJECT_BINARY_DIR}/tests/app)
      file(COPY ${QMPAN_QT_CHINESE} DESTINATION ${dir}/translations)
    endforeach()
  else()
    message(WARNING "qtbase_zh_CN.qm not found (Debian: qt6-translations-l10n): the package's standard buttons stay English")
  endif()

  # ------------------------------------------------------------------------
  # The program's data files go here, into data/ beside the programs, e.g.
  #   install(DIRECTORY <folder> DESTINATION ${CMAKE_INSTALL_BINDIR}/data COMPONENT qmpan)
  # ------------------------------------------------------------------------
  # The time-zone database's text files (place/CMakeLists.txt), which qmpan
  # and qmchart read from data/tzdata beside them.
  install(DIRECTORY ${QMPAN_ZONE_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_BINDIR}/data/tzdata COMPONENT qmpan)

  # The package: installed into a staging folder, then zipped and wrapped in
  # an installer (NSIS, Debian package nsis).
  find_program(QMPAN_MAKENSIS makensis)
  set(name qmpan-${PROJECT_VERSION}-win64)
  add_custom_target(windows_package
    COMMAND ${CMAKE_COMMAND}
            -DBUILD_DIR=${PROJECT_BINARY_DIR}
            -DSTAGE=${PROJECT_BINARY_DIR}/package/${name}
            -DZIP=${PROJECT_BINARY_DIR}/${name}.zip
            -DSETUP=${PROJECT_BINARY_DIR}/${name}-setup.exe
            -DVERSION=${PROJECT_VERSION}
            -DSTRIP=${CMAKE_STRIP}
            -DMAKENSIS=${QMPAN_MAKENSIS}
            -DINSTALLER=${PROJECT_SOURCE_DIR}/cmake/windows/installer.nsi
            -P ${PROJECT_SOURCE_DIR}/cmake/windows/package.cmake
    COMMENT "Making ${name}.zip and ${name}-setup.exe"
    VERBATIM)
  foreach(target qmpan qmchart vantrel)
    if(TARGET ${target})
      add_dependencies(windows_package ${target})
    endif()
  endforeach()
endfunction()
