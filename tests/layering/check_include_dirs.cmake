# Each layer's files compile against its own include root and the SDK's
# headers and nothing else: no other directory among the include directories
# its library is given (its own or through what it links), no option that
# adds one (-I, -isystem, -iquote, -idirafter, -include, a response file),
# neither in the layer's options nor in the build's flags. The root holds the
# layer's own folders and those of the layers below it, each a link to that
# folder of source/, and nothing else.
#
# The check proves itself first on probes: a layer given one directory or
# option more, and a root with one folder more or a folder that leads
# elsewhere, must each be refused.
#   cmake -DSOURCE_DIR=... -DSDK_INCLUDE=... -DLAYERS_FILE=<layers.cmake> -DWORK_DIR=... -P check_include_dirs.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR SDK_INCLUDE LAYERS_FILE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_include_dirs: ${var} not set")
  endif()
endforeach()
include(${LAYERS_FILE})

# The options of `options` that name a directory or file to include from.
function(include_options options out_var)
  set(found "")
  foreach(option IN LISTS options)
    if(option MATCHES "^(SHELL:)?[ \t]*(-I|-i[a-z]|--include|--sysroot|@)")
      list(APPEND found "${option}")
    endif()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# What is wrong with include root `root`, which should hold the folders
# `visible` (relative to source/) as links to them, in `out_var`.
function(root_faults root visible out_var)
  set(faults "")
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
  # object/ is there even in the utilities' root, empty.
  set(expected_dirs object)
  foreach(folder IN LISTS visible)
    get_filename_component(parent ${folder} DIRECTORY)
    if(parent)
      list(APPEND expected_dirs ${parent})
    endif()
  endforeach()
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${root}/${entry})
      file(READ_SYMLINK ${root}/${entry} target)
      if(NOT entry IN_LIST visible)
        list(APPEND faults "${root}/${entry}: a folder the layer may not see")
      elseif(NOT target STREQUAL "${SOURCE_DIR}/${entry}")
        list(APPEND faults "${root}/${entry}: leads to ${target}, not ${SOURCE_DIR}/${entry}")
      endif()
    elseif(NOT entry IN_LIST expected_dirs)
      # Below a link GLOB_RECURSE does not go; anything else is one more.
      list(APPEND faults "${root}/${entry}: neither a folder of the layers it may see nor one holding them")
    endif()
  endforeach()
  foreach(folder IN LISTS visible)
    if(NOT IS_SYMLINK ${root}/${folder})
      list(APPEND faults "${root}/${folder}: missing")
    endif()
  endforeach()
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# What is wrong with the include directories `dirs` and options `options`
# of a layer whose root is `root`, in `out_var`.
function(layer_faults root dirs options out_var)
  set(faults "")
  foreach(dir IN LISTS dirs)
    if(NOT dir STREQUAL root AND NOT dir STREQUAL SDK_INCLUDE)
      list(APPEND faults "the include directory ${dir}, neither the layer's root nor the SDK's")
    endif()
  endforeach()
  foreach(dir IN ITEMS ${root} ${SDK_INCLUDE})
    if(NOT dir IN_LIST dirs)
      list(APPEND faults "the include directory ${dir} is missing")
    endif()
  endforeach()
  include_options("${options}" found)
  foreach(option IN LISTS found)
    list(APPEND faults "the option ${option} adds a way to include from")
  endforeach()
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# The probes, on the framework's layer.
set(layer vantrel_framework)
set(root ${LAYER_${layer}_ROOT})
set(dirs ${LAYER_${layer}_INCLUDE_DIRS})
set(options ${LAYER_${layer}_OPTIONS})
list(GET LAYERS -1 top_layer)
set(probes
  "dirs|${LAYER_${top_layer}_ROOT}"
  "dirs|${SOURCE_DIR}"
  "dirs|${SOURCE_DIR}/object/module"
  "options|-I${SOURCE_DIR}"
  "options|-isystem${SOURCE_DIR}"
  "options|-iquote${LAYER_${top_layer}_ROOT}"
  "options|-idirafter${SOURCE_DIR}"
  "options|SHELL:-I ${SOURCE_DIR}"
  "options|-include${SOURCE_DIR}/object/module/gravitation_entry.h"
  "options|@${WORK_DIR}/flags")
foreach(probe IN LISTS probes)
  string(REGEX REPLACE "\\|.*" "" kind "${probe}")
  string(REGEX REPLACE "^[^|]*\\|" "" added "${probe}")
  set(probe_dirs ${dirs})
  set(probe_options ${options})
  list(APPEND probe_${kind} "${added}")
  layer_faults(${root} "${probe_dirs}" "${probe_options}" faults)
  if(NOT faults)
    message(FATAL_ERROR "the check lets ${layer} compile with the ${kind} ${added}")
  endif()
endforeach()
separate_arguments(probe_flags UNIX_COMMAND "${GLOBAL_FLAGS} -I${SOURCE_DIR}")
include_options("${probe_flags}" found)
if(NOT found)
  message(FATAL_ERROR "the check lets the build's flags add an include directory")
endif()
# Roots: one with a folder more, one whose folder leads to another.
set(visible ${LAYER_${layer}_VISIBLE})
foreach(probe IN ITEMS extra_folder wrong_link)
  set(probe_root ${WORK_DIR}/${probe})
  file(REMOVE_RECURSE ${probe_root})
  file(MAKE_DIRECTORY ${probe_root}/object)
  foreach(folder IN LISTS visible)
    set(target ${SOURCE_DIR}/${folder})
    if(probe STREQUAL "wrong_link" AND folder STREQUAL "object/framework")
      set(target ${SOURCE_DIR}/object/module)
    endif()
    file(CREATE_LINK ${target} ${probe_root}/${folder} SYMBOLIC)
  endforeach()
  if(probe STREQUAL "extra_folder")
    file(CREATE_LINK ${SOURCE_DIR}/object/module ${probe_root}/object/module SYMBOLIC)
  endif()
  root_faults(${probe_root} "${visible}" faults)
  if(NOT faults)
    message(FATAL_ERROR "the check lets ${layer} see through a root with the probe ${probe}")
  endif()
endforeach()

set(all_faults "")
separate_arguments(flags UNIX_COMMAND "${GLOBAL_FLAGS}")
include_options("${flags}" found)
foreach(option IN LISTS found)
  list(APPEND all_faults "the build's flags: ${option} adds a way to include from")
endforeach()
foreach(layer IN LISTS LAYERS)
  layer_faults(${LAYER_${layer}_ROOT} "${LAYER_${layer}_INCLUDE_DIRS}" "${LAYER_${layer}_OPTIONS}" faults)
  root_faults(${LAYER_${layer}_ROOT} "${LAYER_${layer}_VISIBLE}" root_faults)
  foreach(fault IN LISTS faults root_faults)
    list(APPEND all_faults "${layer}: ${fault}")
  endforeach()
endforeach()
if(all_faults)
  list(JOIN all_faults "\n  " all_faults)
  message(FATAL_ERROR "a layer may include from more than its root and the SDK:\n  ${all_faults}")
endif()
list(LENGTH LAYERS count)
message(STATUS "${count} layers include from their own root and the SDK alone")
