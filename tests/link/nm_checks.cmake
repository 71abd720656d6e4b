# What the link checks share: the variables a check is given, nm's listings,
# and the failure that lists everything a check found.
#   include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)

# Fails unless every variable named after `check` was given.
function(require_variables check)
  foreach(var IN LISTS ARGN)
    if(NOT DEFINED ${var})
      message(FATAL_ERROR "${check}: ${var} not set")
    endif()
  endforeach()
endfunction()

# What `${NM} ARGN` prints; fails when nm does.
function(run_nm out_var)
  execute_process(COMMAND ${NM} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " arguments)
    message(FATAL_ERROR "${NM} ${arguments} failed:\n${err}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The symbols `${NM} ARGN` lists, as written (mangled, no blanks): the last
# word of each line, without an archive's member headers ("name.o:").
function(nm_symbols out_var)
  run_nm(out ${ARGN})
  string(REGEX MATCHALL "[^ \n]+\n" symbols "${out}")
  list(TRANSFORM symbols STRIP)
  list(FILTER symbols EXCLUDE REGEX ":$")
  set(${out_var} ${symbols} PARENT_SCOPE)
endfunction()

# Fails with "<count> <what>:" and the list `found_var` names, one a line,
# when it holds anything.
function(fail_on_found found_var what)
  if(${found_var})
    list(LENGTH ${found_var} count)
    list(JOIN ${found_var} "\n  " lines)
    message(FATAL_ERROR "${count} ${what}:\n  ${lines}")
  endif()
endfunction()
