# Windows builds: every program of the project carries the application
# manifest windows/utf8.manifest, so that the narrow texts the system hands
# over (arguments, file names, the environment) are UTF-8, as on Linux, and
# the engine's UTF-8 strings can be used as paths unchanged.
set(QMPAN_WINDOWS_MANIFEST ${CMAKE_CURRENT_LIST_DIR}/windows/utf8.manifest)
set(QMPAN_WINDOWS_MANIFEST_RC ${PROJECT_BINARY_DIR}/windows/manifest.rc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/manifest.rc.in ${QMPAN_WINDOWS_MANIFEST_RC} @ONLY)

function(qmpan_apply_windows_manifest)
  _qmpan_compiled_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_sources(${target} PRIVATE ${QMPAN_WINDOWS_MANIFEST_RC})
      # The resource compiler reads the manifest file: a change to it rebuilds.
      set_source_files_properties(${QMPAN_WINDOWS_MANIFEST_RC} TARGET_DIRECTORY ${target}
                                  PROPERTIES OBJECT_DEPENDS ${QMPAN_WINDOWS_MANIFEST})
    endif()
  endforeach()
endfunction()
