# Every file of a layer that its library does not compile (its headers,
# whatever their names) compiles on its own against the layer's include
# directories alone: a header only a higher layer compiles cannot lean on
# that layer's root. The build target TARGET compiles them, one generated
# file each (tests/layering/CMakeLists.txt).
#
# The check proves itself first on probes:
#   - files of every name in a layer's folder, which must all be taken to
#     compile alone but the one its library compiles;
#   - from each layer, a header of each layer it may not use (those above
#     it, and those beside it), which the compiler must find nowhere from the
#     layer's include directories. One dependency listing per layer (-MM -MG:
#     a header found nowhere is listed as written) proves that for all its
#     probes at once.
# Then it builds TARGET, and checks that the files it compiled are every
# file to compile alone now.
#   cmake -DCXX=... -DSOURCE_DIR=... -DBUILD_DIR=... -DTARGET=... -DLAYERS_FILE=... -DWORK_DIR=... -P check_headers_alone.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var CXX SOURCE_DIR BUILD_DIR TARGET LAYERS_FILE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_headers_alone: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/headers_alone.cmake)
include(${LAYERS_FILE})
file(REMOVE_RECURSE ${WORK_DIR})

# Probe: the files of a folder taken to compile alone.
set(names probe.h probe.hpp probe.inc probe.ipp probe.cc probe.cxx probe.tcc probe_no_extension probe.md probe.txt)
set(probe_folder object/framework)
foreach(name IN LISTS names ITEMS probe.cpp)
  file(WRITE ${WORK_DIR}/${probe_folder}/${name} "")
endforeach()
vantrel_files_alone(${WORK_DIR} ${probe_folder} ${WORK_DIR}/${probe_folder}/probe.cpp alone)
list(TRANSFORM names PREPEND ${probe_folder}/ OUTPUT_VARIABLE expected)
list(SORT expected)
if(NOT alone STREQUAL expected)
  message(FATAL_ERROR "the files taken to compile alone are\n  ${alone}\nnot\n  ${expected}")
endif()

# Probe: from each layer, a header of each layer it may not use.
set(all_folders "")
foreach(layer IN LISTS LAYERS)
  list(APPEND all_folders ${LAYER_${layer}_OWN})
endforeach()
foreach(layer IN LISTS LAYERS)
  set(headers "")
  set(text "")
  foreach(folder IN LISTS all_folders)
    if(folder IN_LIST LAYER_${layer}_VISIBLE)
      continue()
    endif()
    file(GLOB_RECURSE folder_headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
    list(SORT folder_headers)
    list(GET folder_headers 0 header)
    list(APPEND headers ${header})
    string(APPEND text "#include \"${header}\"\n")
  endforeach()
  if(NOT headers)
    continue()
  endif()
  set(probe ${WORK_DIR}/${layer}_probe.cpp)
  file(WRITE ${probe} "${text}")
  set(include_flags ${LAYER_${layer}_INCLUDE_DIRS})
  list(TRANSFORM include_flags PREPEND -I)
  execute_process(COMMAND ${CXX} -std=c++20 -MM -MG ${include_flags} ${probe}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the probe of ${layer} could not be listed:\n${output}${errors}")
  endif()
  # Listed as written, after a blank or a line continuation: found nowhere.
  # Found, it would be listed with the folder it was found in before it.
  string(REGEX REPLACE "[ \t\\\n]+" ";" listed "${output}")
  foreach(header IN LISTS headers)
    if(NOT header IN_LIST listed)
      message(FATAL_ERROR "${header} was found from ${layer}'s include directories: a header of that layer "
        "that includes it would compile:\n${output}")
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a layer's header does not compile on its own against the layer's include directories:\n"
    "${output}${errors}")
endif()

# The build configures again when a folder changed: what it compiled is read
# after it.
include(${LAYERS_FILE})
set(count 0)
foreach(layer IN LISTS LAYERS)
  vantrel_files_alone(${SOURCE_DIR} "${LAYER_${layer}_OWN}" "${LAYER_${layer}_SOURCES}" alone)
  if(NOT alone STREQUAL LAYER_${layer}_ALONE)
    message(FATAL_ERROR "${TARGET} compiled\n  ${LAYER_${layer}_ALONE}\nof ${layer}, not\n  ${alone}")
  endif()
  list(LENGTH alone layer_count)
  math(EXPR count "${count} + ${layer_count}")
endforeach()
message(STATUS "${count} headers compile alone in their layers")
