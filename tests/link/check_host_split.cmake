# The module links the host's SDK library alone, so it cannot call a host
# control or one of the SDK's internals even by declaring it:
# - each probe of PROBES (one declares and calls a control, one an internal)
#   links against the whole host library (the probe is sound) and fails
#   against the SDK library alone, naming what it called (and for no other
#   reason);
# - the SDK library exports nothing but what the SDK headers declare,
#   signature and all, so no other control or internal, of any namespace, no
#   overload and no member of a type the headers leave undefined can be
#   declared and reached either. The exports are judged by the compiler
#   (headers_name_exports.cmake), not by the means that listed them. Each
#   probe of EXPORT_PROBES, an SDK source defining what the headers do not
#   declare, proves both first: a module calling it links against the probe
#   sources exporting everything and not against them exporting the list
#   written from them, and the judge refuses it while taking everything the
#   list holds;
# - the built module leaves no symbol to be found that only the whole host
#   library defines;
# - the SDK library carries the whole host library's soname, so the module,
#   loaded, runs on the host program's own library and state, never on a
#   second copy of the SDK.
#   cmake -DCXX=... -DPROBES=<file>=<name>;... -DEXPORT_PROBES=<sdk source>|<module source>|<demangled name>;...
#     -DEXPORTS_SCRIPT=<make_sdk_exports.cmake> -DCLANGXX=... -DJQ=... -DSDK_INCLUDE_DIR=... -DSDK_LIBRARY=...
#     -DCONTROL_LIBRARY=... -DMODULE=... -DNM=... -DOBJDUMP=... -DWORK=... -P check_host_split.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/headers_name_exports.cmake)
require_variables(check_host_split CXX PROBES EXPORT_PROBES EXPORTS_SCRIPT CLANGXX JQ SDK_INCLUDE_DIR SDK_LIBRARY
  CONTROL_LIBRARY MODULE NM OBJDUMP WORK)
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

# A shared library `name` in WORK of `objects`, exporting what the version
# script `script` lists.
function(link_sdk_probe name objects script)
  execute_process(
    COMMAND ${CXX} -shared -fPIC ${objects} -Wl,--version-script=${script} -o ${WORK}/${name}.so
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the SDK probe library ${name} does not link:\n${output}")
  endif()
endfunction()

# What the list of `script` holds, one mangled name an item.
function(listed_exports script out_var)
  file(READ ${script} text)
  string(REGEX MATCHALL "\n    [^ \n;]+" listed "${text}")
  list(TRANSFORM listed STRIP)
  set(${out_var} "${listed}" PARENT_SCOPE)
endfunction()

# The export probes' SDK sources, compiled as the SDK's are, make one probe
# SDK library twice: exporting the list written from them, and exporting
# everything they define.
set(probe_objects "")
foreach(entry IN LISTS EXPORT_PROBES)
  if(NOT entry MATCHES "^([^|]+)\\|([^|]+)\\|(.+)$")
    message(FATAL_ERROR "an export probe is given as <SDK source>|<module source>|<what it defines>, not ${entry}")
  endif()
  set(source ${CMAKE_MATCH_1})
  get_filename_component(name ${source} NAME_WE)
  execute_process(COMMAND ${CXX} -std=c++20 -fPIC -I${SDK_INCLUDE_DIR} -c ${source} -o ${WORK}/${name}.o
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${source} does not compile:\n${output}")
  endif()
  list(APPEND probe_objects ${WORK}/${name}.o)
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -DCLANGXX=${CLANGXX} -DJQ=${JQ} -DNM=${NM} -DSDK_INCLUDE_DIR=${SDK_INCLUDE_DIR}
    "-DOBJECTS=${probe_objects}" -DWORK=${WORK}/probe_exports -DOUTPUT=${WORK}/probe_exports.map -P ${EXPORTS_SCRIPT}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the export list of the probes' SDK sources could not be written:\n${output}")
endif()
file(WRITE ${WORK}/export_everything.map "{ global: *; };\n")
link_sdk_probe(probe_sdk_listed "${probe_objects}" ${WORK}/probe_exports.map)
link_sdk_probe(probe_sdk_everything "${probe_objects}" ${WORK}/export_everything.map)
headers_name_exports(${CXX} ${NM} ${SDK_INCLUDE_DIR} ${WORK}/probe_sdk_everything.so ${WORK}/probe_sdk_judged refused)

foreach(entry IN LISTS EXPORT_PROBES)
  string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|(.+)$" entry "${entry}")
  set(source ${CMAKE_MATCH_1})
  set(caller ${CMAKE_MATCH_2})
  set(undeclared "${CMAKE_MATCH_3}")
  link_probe(${caller} ${WORK}/probe_sdk_everything.so with_everything with_everything_output)
  if(NOT with_everything EQUAL 0)
    message(FATAL_ERROR "${caller} does not link even with all of ${source}:\n${with_everything_output}")
  endif()
  link_probe(${caller} ${WORK}/probe_sdk_listed.so listed_only listed_only_output)
  if(listed_only EQUAL 0)
    message(FATAL_ERROR "the SDK library exports ${undeclared}: a module calling it links (${caller})")
  endif()
  string(FIND "${listed_only_output}" "${undeclared}" at)
  if(at LESS 0)
    message(FATAL_ERROR "${caller} failed for another reason than the missing ${undeclared}:\n${listed_only_output}")
  endif()
  set(refuses FALSE)
  foreach(export IN LISTS refused)
    string(FIND "${export}" "(${undeclared})" at)
    if(at GREATER_EQUAL 0)
      set(refuses TRUE)
    endif()
  endforeach()
  if(NOT refuses)
    message(FATAL_ERROR "the check takes an SDK library exporting ${undeclared} (${source})")
  endif()
endforeach()
# The judge takes what the list holds: it refuses what is undeclared, not
# everything.
listed_exports(${WORK}/probe_exports.map listed)
if(NOT listed)
  message(FATAL_ERROR "the probes' SDK sources define nothing the SDK headers declare, for the check to take")
endif()
foreach(symbol IN LISTS listed)
  foreach(export IN LISTS refused)
    string(FIND "${export}" "${symbol} " at)
    if(at EQUAL 0)
      message(FATAL_ERROR "the check refuses ${export}, which the SDK headers declare")
    endif()
  endforeach()
endforeach()

headers_name_exports(${CXX} ${NM} ${SDK_INCLUDE_DIR} ${SDK_LIBRARY} ${WORK}/sdk_judged outside)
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
