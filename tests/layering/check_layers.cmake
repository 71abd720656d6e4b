# Compiles two probes with the include paths of the utilities layer: one that
# includes a utility header must compile, one that includes an object header
# must fail because the header is not found (and for no other reason).
#   cmake -DCXX=... -DSTANDARDS_ROOT=... -DSDK_INCLUDE=... -DPROBES=... -P check_layers.cmake
foreach(var CXX STANDARDS_ROOT SDK_INCLUDE PROBES)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} not set")
  endif()
endforeach()

function(compile_probe probe result_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -fsyntax-only -I${STANDARDS_ROOT} -I${SDK_INCLUDE} ${PROBES}/${probe}
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

compile_probe(downward_include.cpp down_result down_output)
if(NOT down_result EQUAL 0)
  message(FATAL_ERROR "a utility header does not compile in the utilities layer:\n${down_output}")
endif()

compile_probe(upward_include.cpp up_result up_output)
if(up_result EQUAL 0)
  message(FATAL_ERROR "an object header compiled in the utilities layer: the layers are not enforced")
endif()
if(NOT up_output MATCHES "object/framework/gravitation.h")
  message(FATAL_ERROR "the upward include failed for another reason than the missing header:\n${up_output}")
endif()
message(STATUS "utilities layer: upward include refused")
