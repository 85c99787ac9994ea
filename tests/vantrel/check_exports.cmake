# The library's dynamic symbol table (a DLL's export table, read with
# OBJDUMP) holds exactly its two functions.

if(OBJDUMP)
  execute_process(COMMAND "${OBJDUMP}" -p "${LIBRARY}" OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  # The name table's lines: "\t[   0] name" (the address table's lines
  # beside it carry "+base[...] <address> Export RVA").
  set(pattern "^\t\\[ *[0-9]+\\] ([^ ]+)$")
else()
  execute_process(COMMAND "${NM}" -D --defined-only --format=posix "${LIBRARY}"
    OUTPUT_VARIABLE listing RESULT_VARIABLE status)
  set(pattern "^([^ ]+) ")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "listing the symbols of ${LIBRARY} failed")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
  if(line MATCHES "${pattern}")
    list(APPEND names "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT names)
set(expected "复制图像到剪辑板" "通用对话框")
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "exported: ${names}\nexpected: ${expected}")
endif()
message(STATUS "exported: ${names}")
