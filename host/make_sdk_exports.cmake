# Writes the version script of the SDK library: of the symbols its objects
# define, it exports those named after what the SDK headers declare
# (sdk_declared_names.cmake) and nothing else, so a module cannot reach a host
# internal of any namespace by declaring it itself. The names are written
# mangled, as the linker matches them exactly.
#   cmake -DCXX=... -DNM=... -DSDK_INCLUDE_DIR=... -DOBJECTS=<file>;... -DWORK=... -DOUTPUT=...
#     -P make_sdk_exports.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/sdk_declared_names.cmake)
foreach(var CXX NM SDK_INCLUDE_DIR OBJECTS WORK OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "make_sdk_exports: ${var} not set")
  endif()
endforeach()
file(MAKE_DIRECTORY ${WORK})
sdk_declared_names(${CXX} ${SDK_INCLUDE_DIR} ${WORK} classes functions variables)

# The global symbols the objects define, one a line: "<mangled> <demangled>".
execute_process(COMMAND ${NM} -g --defined-only --format=just-symbols ${OBJECTS}
  RESULT_VARIABLE result OUTPUT_VARIABLE mangled ERROR_VARIABLE error)
execute_process(COMMAND ${NM} -g --defined-only --format=just-symbols -C ${OBJECTS}
  RESULT_VARIABLE demangle_result OUTPUT_VARIABLE demangled ERROR_VARIABLE demangle_error)
if(NOT result EQUAL 0 OR NOT demangle_result EQUAL 0)
  message(FATAL_ERROR "${NM} could not list the SDK's objects:\n${error}${demangle_error}")
endif()
# A bracket ("[abi:cxx11]") would hold list items together: it is kept aside.
string(REPLACE "[" "<left bracket>" demangled "${demangled}")
string(REPLACE "]" "<right bracket>" demangled "${demangled}")
foreach(listing mangled demangled)
  string(REPLACE ";" "<semicolon>" ${listing} "${${listing}}")
  string(REPLACE "\n" ";" ${listing} "${${listing}}")
endforeach()
list(LENGTH mangled count)
set(exported "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    list(GET mangled ${index} symbol)
    list(GET demangled ${index} name)
    string(REPLACE "<left bracket>" "[" name "${name}")
    string(REPLACE "<right bracket>" "]" name "${name}")
    if(symbol MATCHES "^[A-Za-z_][A-Za-z_0-9.$]*$")
      sdk_symbol_is_declared("${name}" "${classes}" "${functions}" "${variables}" declared)
      if(declared)
        list(APPEND exported "${symbol}")
      endif()
    endif()
  endforeach()
endif()
list(REMOVE_DUPLICATES exported)
list(SORT exported)
list(JOIN exported ";\n    " exported)
set(script "/* Written by make_sdk_exports.cmake from the SDK headers. */\n{\n  global:\n    ${exported};\n  local: *;\n};\n")
# Rewritten only when it changes, so the library relinks only then.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL script)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${script}")
