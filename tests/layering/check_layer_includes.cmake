# No file of a layer names a folder of a layer it may not use (one above it
# or beside it) in any include line or __has_include, whatever conditional
# it stands in. Compiling a layer's headers proves only the branches its own
# root takes: `#if __has_include("object/sound/...")` is false there and
# true where a higher layer compiles the same header, and so is an #ifdef on
# a macro only a higher layer defines. A name is judged by every place the
# compiler may look for it under source/ (the including file's folder for a
# quoted name, then source/ as every root mirrors it), whether a file lies
# there or not.
#
# The check proves itself first: each probe of a table, a file of the
# framework's folder, must be refused.
#   cmake -DSOURCE_DIR=... -DLAYERS_FILE=<layers.cmake> -DWORK_DIR=... -P check_layer_includes.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR LAYERS_FILE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layer_includes: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/include_names.cmake)
include(${LAYERS_FILE})

# The folders (under source/) of the layers `layer` may not use.
function(folders_out_of_reach layer out_var)
  set(out_of_reach "")
  foreach(other IN LISTS LAYERS)
    foreach(folder IN LISTS LAYER_${other}_OWN)
      if(NOT folder IN_LIST LAYER_${layer}_VISIBLE)
        list(APPEND out_of_reach ${folder})
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${out_of_reach}" PARENT_SCOPE)
endfunction()

# What `file`, which stands in the folder `folder` (relative to source/) of
# `layer`, names out of the layer's reach, one reason each, in `out_var`.
function(layer_include_faults file folder layer out_var)
  folders_out_of_reach(${layer} out_of_reach)
  vantrel_read_includes(${file} names refused probed)
  set(faults "")
  foreach(reason IN LISTS refused)
    list(APPEND faults "${reason}")
  endforeach()
  foreach(entry IN LISTS names probed)
    string(SUBSTRING "${entry}" 1 -1 name)
    set(places ${name})
    if(entry MATCHES "^q")
      list(APPEND places ${folder}/${name})
    endif()
    foreach(place IN LISTS places)
      cmake_path(NORMAL_PATH place)
      foreach(forbidden IN LISTS out_of_reach)
        string(FIND "${place}" "${forbidden}/" at)
        if(at EQUAL 0)
          list(APPEND faults "${name} names ${forbidden}, a folder ${layer} may not use")
        endif()
      endforeach()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES faults)
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# The probes: "<file name>|<text>", each in the framework's folder naming a
# header of the sound layer beside it or the module's above it.
set(layer vantrel_framework)
set(folder object/framework)
set(sound "object/sound/store/sndpatch2.h")
set(module "object/module/gravitation_entry.h")
set(probes
  "has_include_guarded.h|#if __has_include(\"${sound}\")\n#include \"${sound}\"\n#endif\n"
  "has_include_angled.h|#if __has_include(<${sound}>)\n#endif\n"
  "has_include_next.h|#if defined(__has_include_next) && __has_include_next(\"${sound}\")\n#endif\n"
  "has_include_in_a_macro.h|#define PROBE_HAS_SOUND __has_include(\"${sound}\")\n"
  "has_include_of_no_file.h|#if __has_include(\"object/sound/no_such_header.h\")\n#endif\n"
  "macro_of_a_higher_layer.h|#ifdef VANTREL_MODULE_LAYER\n#include \"${module}\"\n#endif\n"
  "elif_branch.h|#if 0\n#elif defined(VANTREL_MODULE_LAYER)\n#include <${module}>\n#endif\n"
  "false_branch.h|#if 0\n#include \"object/module/no_such_header.h\"\n#endif\n"
  "redundant_path.h|#if 0\n#include \"object//sound/./store/sndpatch2.h\"\n#endif\n"
  "after_a_raw_string.h|auto probe = R\"x(\" /*)x\"\n/* c */ #include \"${module}\"\n")
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT EXISTS ${SOURCE_DIR}/${sound} OR NOT EXISTS ${SOURCE_DIR}/${module})
  message(FATAL_ERROR "the probes name ${sound} and ${module}, which are no longer there")
endif()
foreach(probe IN LISTS probes)
  string(FIND "${probe}" "|" bar)
  string(SUBSTRING "${probe}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${probe}" ${bar} -1 text)
  file(WRITE ${WORK_DIR}/${name} "${text}")
  layer_include_faults(${WORK_DIR}/${name} ${folder} ${layer} faults)
  if(NOT faults)
    message(FATAL_ERROR "the check lets ${layer} hold the probe ${name}:\n${text}")
  endif()
endforeach()

set(all_faults "")
set(scanned 0)
foreach(layer IN LISTS LAYERS)
  foreach(own IN LISTS LAYER_${layer}_OWN)
    vantrel_code_files(${SOURCE_DIR}/${own} files links)
    foreach(file IN LISTS files)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
      get_filename_component(folder ${name} DIRECTORY)
      layer_include_faults(${file} ${folder} ${layer} faults)
      foreach(fault IN LISTS faults)
        list(APPEND all_faults "${name}: ${fault}")
      endforeach()
      math(EXPR scanned "${scanned} + 1")
    endforeach()
  endforeach()
endforeach()
if(all_faults)
  list(LENGTH all_faults count)
  list(JOIN all_faults "\n  " all_faults)
  message(FATAL_ERROR "${count} include(s) name a layer their own may not use:\n  ${all_faults}")
endif()
list(LENGTH probes probe_count)
message(STATUS "${scanned} files of the layers name no layer out of their reach (${probe_count} probes refused)")
