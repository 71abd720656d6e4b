# The module links the host's SDK library alone, so it cannot call a host
# control even by declaring it:
# - a probe that declares and calls a control links against the control
#   library (the probe is sound) and fails against the SDK library alone,
#   naming the control (and for no other reason);
# - the SDK library exports no symbol of the controls' namespace at all, so
#   no other control can be declared and reached either;
# - the built module leaves no symbol to be found that only the control
#   library defines.
#   cmake -DCXX=... -DPROBE=... -DSDK_LIBRARY=... -DCONTROL_LIBRARY=... -DMODULE=... -DNM=... -DWORK=... -P check_host_split.cmake
cmake_policy(SET CMP0057 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
require_variables(check_host_split CXX PROBE SDK_LIBRARY CONTROL_LIBRARY MODULE NM WORK)
file(MAKE_DIRECTORY ${WORK})

function(link_probe library result_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -shared -fPIC -Wl,-z,defs ${PROBE} ${library} -o ${WORK}/control_call_probe.so
    RESULT_VARIABLE result ERROR_VARIABLE output OUTPUT_QUIET)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

link_probe("${CONTROL_LIBRARY};${SDK_LIBRARY}" with_control with_control_output)
if(NOT with_control EQUAL 0)
  message(FATAL_ERROR "the probe does not link even with the control library:\n${with_control_output}")
endif()
link_probe(${SDK_LIBRARY} sdk_only sdk_only_output)
if(sdk_only EQUAL 0)
  message(FATAL_ERROR "a module calling a host control links against the SDK library alone")
endif()
if(NOT sdk_only_output MATCHES "LiveNodesTotal")
  message(FATAL_ERROR "the probe failed for another reason than the missing control:\n${sdk_only_output}")
endif()

# The SDK library's exported symbols of the hostctl namespace: its own
# functions, data, members, vtables and typeinfo. Templates of other
# namespaces merely instantiated on a control's type (std::vector<hostctl::X>)
# are not the namespace's and are left alone.
run_nm(out -D -C --defined-only ${SDK_LIBRARY})
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(exported_controls "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-fA-F]* +[A-Za-z] +((vtable|VTT|typeinfo|typeinfo name|guard variable) for )?hostctl::")
    string(REGEX REPLACE "^[0-9a-fA-F]* +[A-Za-z] +" "" name "${line}")
    list(APPEND exported_controls "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES exported_controls)  # a constructor's or destructor's two forms
if(exported_controls)
  list(LENGTH exported_controls count)
  list(JOIN exported_controls "\n  " exported_controls)
  message(FATAL_ERROR "the SDK library exports ${count} symbols of the host controls:\n  ${exported_controls}")
endif()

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
  message(FATAL_ERROR "the module needs symbols only the control library defines:\n  ${reached}")
endif()
message(STATUS "host split: the module reaches the SDK library alone")
