# Writes the version script of the SDK library: of the symbols its objects
# define, it exports those the SDK headers declare, signature and all
# (sdk_declared_symbols.cmake), and nothing else, so a module cannot reach a
# host internal of any namespace by declaring it itself, nor an overload or a
# member of a type the headers leave undefined. The names are written
# mangled, as the linker matches them exactly.
#   cmake -DCLANGXX=... -DJQ=... -DNM=... -DSDK_INCLUDE_DIR=... -DOBJECTS=<file>;... -DWORK=... -DOUTPUT=...
#     -P make_sdk_exports.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/sdk_declared_symbols.cmake)
foreach(var CLANGXX JQ NM SDK_INCLUDE_DIR OBJECTS WORK OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_sdk_exports: ${var} not set")
  endif()
endforeach()
sdk_declared_symbols(${CLANGXX} ${JQ} ${SDK_INCLUDE_DIR} ${WORK})

execute_process(COMMAND ${NM} -g --defined-only --format=just-symbols ${OBJECTS}
  RESULT_VARIABLE result OUTPUT_VARIABLE symbols ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the SDK's objects:\n${error}")
endif()
string(REGEX MATCHALL "[^\n]+" symbols "${symbols}")
set(exported "")
foreach(symbol IN LISTS symbols)
  if(symbol MATCHES "^[A-Za-z_][A-Za-z_0-9.$]*$")
    sdk_symbol_is_declared("${symbol}" declared)
    if(declared)
      list(APPEND exported "${symbol}")
    endif()
  endif()
endforeach()
list(REMOVE_DUPLICATES exported)
list(SORT exported)
set(global "")
if(exported)
  list(JOIN exported ";\n    " exported)
  set(global "  global:\n    ${exported};\n")
endif()
set(script "/* Written by make_sdk_exports.cmake from the SDK headers. */\n{\n${global}  local: *;\n};\n")
# Rewritten only when it changes, so the library relinks only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL script)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${script}")
