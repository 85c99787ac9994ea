# Installs the vantrel component into a scratch prefix, puts the probe where
# the program is installed (<prefix>/<bindir>) and checks that it loads the
# library from <prefix>/<libdir>, run through EMULATOR when one is given.

file(REMOVE_RECURSE "${PREFIX}")
set(config_arguments)
if(CONFIG)
  set(config_arguments --config "${CONFIG}")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" --component vantrel ${config_arguments}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "installing the vantrel component failed: ${status}")
endif()

file(COPY "${PROBE}" DESTINATION "${PREFIX}/${BINDIR}")
get_filename_component(probe_name "${PROBE}" NAME)
execute_process(
  COMMAND ${EMULATOR} "${PREFIX}/${BINDIR}/${probe_name}" "${PREFIX}/${LIBDIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed library was not loaded from ${PREFIX}/${LIBDIR}")
endif()
