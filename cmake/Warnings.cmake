# The project's one set of warnings. qmpan_apply_warnings() gives them to
# every compiled target of the project (not to the header checks' objects of
# other projects' headers, which include their headers as system headers).
set(QMPAN_WARNINGS -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wpedantic)

function(_qmpan_compiled_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    _qmpan_compiled_targets_below(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(qmpan_apply_warnings)
  _qmpan_compiled_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      target_compile_options(${target} PRIVATE ${QMPAN_WARNINGS})
    endif()
  endforeach()
endfunction()
