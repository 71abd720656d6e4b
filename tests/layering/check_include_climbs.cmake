# No file under source/ names another by climbing with "..": an include line
# such as "../../module/x.h" would reach any folder past the include roots
# that keep the layers apart, and an inline function, type or constant taken
# that way leaves no symbol for the link checks to find. Includes are written
# from the include roots ("object/framework/gravitation.h") or from the
# including file's own folder downwards. Angled names climb as well (out of
# an include root), so both kinds are refused.
#
# The scan proves itself first: a probe file under WORK_DIR that climbs must
# be reported.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_include_climbs.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_include_climbs: ${var} not set")
  endif()
endforeach()

# The include lines of `files` whose name has a ".." part, one
# "<file>: <line>" each, in `out_var`.
function(climbing_includes files out_var)
  set(found "")
  foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
        message(FATAL_ERROR "${file}: an include line the scan cannot read: ${line}")
      endif()
      if(CMAKE_MATCH_1 MATCHES "(^|[/\\\\])\\.\\.([/\\\\]|$)")
        list(APPEND found "${file}: ${line}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK_DIR})
set(probe ${WORK_DIR}/climbing_include_probe.cpp)
file(WRITE ${probe} "#include \"object/framework/plugin_table.h\"\n#include \"../../object/module/gravitation_entry.h\"\n")
climbing_includes(${probe} reported)
list(LENGTH reported count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the scan reports ${count} climbing includes of the probe, not its one:\n${reported}")
endif()

file(GLOB_RECURSE files ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(LENGTH files scanned)
if(scanned EQUAL 0)
  message(FATAL_ERROR "no file found under ${SOURCE_DIR}")
endif()
climbing_includes("${files}" climbing)
if(climbing)
  list(LENGTH climbing count)
  list(JOIN climbing "\n  " climbing)
  message(FATAL_ERROR "${count} include(s) climb with \"..\" instead of naming the file from an include root:\n  ${climbing}")
endif()
message(STATUS "${scanned} files under source/: no include climbs with \"..\"")
