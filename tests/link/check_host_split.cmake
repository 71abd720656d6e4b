# The module links the host's SDK library alone, so it cannot call a host
# control or one of the SDK's internals even by declaring it:
# - each probe (one declares and calls a control, one an internal) links
#   against the whole host library (the probe is sound) and fails against the
#   SDK library alone, naming what it called (and for no other reason);
# - the SDK library exports nothing but what the SDK headers declare, so no
#   other control or internal, of any namespace, can be declared and reached
#   either;
# - the built module leaves no symbol to be found that only the whole host
#   library defines;
# - the SDK library carries the whole host library's soname, so the module,
#   loaded, runs on the host program's own library and state, never on a
#   second copy of the SDK.
#   cmake -DCXX=... -DPROBES=<file>=<name>;... -DSDK_INCLUDE_DIR=... -DSDK_LIBRARY=... -DCONTROL_LIBRARY=... -DMODULE=... -DNM=...
#     -DOBJDUMP=... -DWORK=... -P check_host_split.cmake
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/../../host/sdk_declared_names.cmake)
require_variables(check_host_split CXX PROBES SDK_INCLUDE_DIR SDK_LIBRARY CONTROL_LIBRARY MODULE NM OBJDUMP WORK)
file(MAKE_DIRECTORY ${WORK})

# The soname a shared library names itself by; empty for none.
function(soname_of library out_var)
  execute_process(COMMAND ${OBJDUMP} -p ${library} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p ${library} failed:\n${err}")
  endif()
  set(name "")
  if(out MATCHES "\n[ \t]*SONAME[ \t]+([^ \t\n]+)")
    set(name ${CMAKE_MATCH_1})
  endif()
  set(${out_var} "${name}" PARENT_SCOPE)
endfunction()

soname_of(${SDK_LIBRARY} sdk_soname)
soname_of(${CONTROL_LIBRARY} host_soname)
if(NOT sdk_soname OR NOT sdk_soname STREQUAL host_soname)
  message(FATAL_ERROR "the SDK library names itself \"${sdk_soname}\", the whole host library \"${host_soname}\": "
    "a loaded module would bring a second copy of the SDK")
endif()

function(link_probe probe library result_var output_var)
  get_filename_component(name ${probe} NAME_WE)
  execute_process(
    COMMAND ${CXX} -std=c++20 -shared -fPIC -Wl,-z,defs ${probe} ${library} -o ${WORK}/${name}.so
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

foreach(entry IN LISTS PROBES)
  if(NOT entry MATCHES "^(.+)=([A-Za-z_0-9]+)$")
    message(FATAL_ERROR "a probe is given as <file>=<the name it calls>, not ${entry}")
  endif()
  set(probe ${CMAKE_MATCH_1})
  set(called ${CMAKE_MATCH_2})
  link_probe(${probe} ${CONTROL_LIBRARY} with_host with_host_output)
  if(NOT with_host EQUAL 0)
    message(FATAL_ERROR "${probe} does not link even with the whole host library:\n${with_host_output}")
  endif()
  link_probe(${probe} ${SDK_LIBRARY} sdk_only sdk_only_output)
  if(sdk_only EQUAL 0)
    message(FATAL_ERROR "a module calling ${called} links against the SDK library alone (${probe})")
  endif()
  if(NOT sdk_only_output MATCHES "${called}")
    message(FATAL_ERROR "${probe} failed for another reason than the missing ${called}:\n${sdk_only_output}")
  endif()
endforeach()

# Every symbol the SDK library exports is named after what the SDK headers
# declare: a member, vtable or typeinfo of a class they define, a function or
# a variable they declare. Anything else (a control, an internal of any
# namespace, a free function of an internal header, a library's template
# instance) is listed.
sdk_declared_names(${CXX} ${SDK_INCLUDE_DIR} ${WORK} sdk_classes sdk_functions sdk_variables)
run_nm(out -D -C --defined-only --format=just-symbols ${SDK_LIBRARY})
# A bracket ("[abi:cxx11]") would hold list items together: it is kept aside.
string(REPLACE "[" "<left bracket>" out "${out}")
string(REPLACE "]" "<right bracket>" out "${out}")
string(REPLACE ";" "<semicolon>" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(outside "")
foreach(line IN LISTS lines)
  string(REPLACE "<left bracket>" "[" line "${line}")
  string(REPLACE "<right bracket>" "]" line "${line}")
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^(.+)$")
    sdk_symbol_is_declared("${CMAKE_MATCH_1}" "${sdk_classes}" "${sdk_functions}" "${sdk_variables}" declared)
    if(NOT declared)
      list(APPEND outside "${CMAKE_MATCH_1}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES outside)  # a constructor's or destructor's two forms
fail_on_found(outside "symbols the SDK library exports that the SDK headers do not declare")

nm_symbols(undefined -D --undefined-only ${MODULE})
nm_symbols(control_defined -D --defined-only ${CONTROL_LIBRARY})
nm_symbols(sdk_defined -D --defined-only ${SDK_LIBRARY})
list(REMOVE_ITEM control_defined ${sdk_defined})
set(reached "")
foreach(symbol IN LISTS undefined)
  if(symbol IN_LIST control_defined)
    list(APPEND reached ${symbol})
  endif()
endforeach()
if(reached)
  list(JOIN reached "\n  " reached)
  message(FATAL_ERROR "the module needs symbols only the whole host library defines:\n  ${reached}")
endif()
message(STATUS "host split: the module reaches the SDK library alone")
