# Makes the Windows package (the windows_package target runs it): installs
# the build into STAGE, strips the programs and DLLs of their debugging
# information, zips STAGE's folder into ZIP and builds the installer SETUP
# from it with MAKENSIS and the script INSTALLER, giving it the list of files
# to install and to remove again.

foreach(variable BUILD_DIR STAGE ZIP SETUP VERSION MAKENSIS INSTALLER)
  if(NOT ${variable})
    message(FATAL_ERROR "package.cmake: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}")
file(REMOVE "${ZIP}" "${SETUP}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${STAGE}"
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()

file(GLOB_RECURSE binaries "${STAGE}/*.exe" "${STAGE}/*.dll")
if(STRIP)
  foreach(binary IN LISTS binaries)
    execute_process(COMMAND "${STRIP}" --strip-debug "${binary}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${STRIP} failed on ${binary}")
    endif()
  endforeach()
endif()

cmake_path(GET STAGE PARENT_PATH stage_parent)
cmake_path(GET STAGE FILENAME stage_name)
execute_process(COMMAND "${CMAKE_COMMAND}" -E tar cf "${ZIP}" --format=zip "${stage_name}"
                WORKING_DIRECTORY "${stage_parent}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zipping ${STAGE} failed")
endif()

# The installer's lists: each folder made and each file put there, and the
# same taken away again, deepest first, by the uninstaller. Nothing else in
# the installation folder is touched.
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${STAGE}" "${STAGE}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${STAGE}/${entry}")
    list(APPEND folders "${entry}")
  endif()
endforeach()
list(SORT files)
list(SORT folders)
set(install_lines "")
set(remove_lines "")
foreach(folder "." ${folders})
  if(folder STREQUAL ".")
    set(folder "")
    string(APPEND install_lines "  SetOutPath \"$INSTDIR\"\n")
  else()
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND install_lines "  SetOutPath \"$INSTDIR\\${windows_folder}\"\n")
  endif()
  foreach(file IN LISTS files)
    cmake_path(GET file PARENT_PATH file_folder)
    if(file_folder STREQUAL folder)
      string(REPLACE "/" "\\" windows_file "${file}")
      string(APPEND install_lines "  File \"${STAGE}/${file}\"\n")
      string(APPEND remove_lines "  Delete \"$INSTDIR\\${windows_file}\"\n")
    endif()
  endforeach()
endforeach()
list(REVERSE folders)
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND remove_lines "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
cmake_path(GET SETUP PARENT_PATH setup_folder)
set(lists "${setup_folder}/installer-files.nsh")
file(WRITE "${lists}" "!macro InstallFiles\n${install_lines}!macroend\n!macro RemoveFiles\n${remove_lines}!macroend\n")

execute_process(COMMAND "${MAKENSIS}" -V2 -INPUTCHARSET UTF8
                        "-DVERSION=${VERSION}" "-DOUTFILE=${SETUP}" "-DFILES=${lists}" "${INSTALLER}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "makensis failed")
endif()

file(SIZE "${ZIP}" zip_size)
file(SIZE "${SETUP}" setup_size)
math(EXPR zip_kib "${zip_size} / 1024")
math(EXPR setup_kib "${setup_size} / 1024")
message(STATUS "${ZIP}: ${zip_kib} KiB")
message(STATUS "${SETUP}: ${setup_kib} KiB")
