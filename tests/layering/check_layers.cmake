# Checks one row of the layer table (layer_table.cmake). For each folder of
# the row it
#   1. follows the include lines of every file of the folder, whatever its
#      name, and of every header they reach, as the compiler resolves them
#      (the including file's folder first for quoted names, then source/,
#      then the SDK): a file of a forbidden folder reached directly or
#      through another header fails. A quoted include that resolves nowhere
#      fails too, and so does one the scan cannot read. Include lines are
#      read as the preprocessor reads them (include_names.cmake), whatever
#      conditional they stand in, so the scan is never laxer than a build;
#      reading them directly instead of preprocessing keeps the table to
#      seconds;
#   2. proves the row refuses what it should: probes that include a header
#      of a forbidden folder, one for each way of spelling the include, must
#      be reported by the scan, and the compiler
#      must find none of those headers from an include root that holds
#      source/ without the forbidden folders. One dependency listing per
#      folder (-MM -MG: a header found nowhere is listed as written) proves
#      that for all its probes at once; a compiler run per probe cost most
#      of the check's time.
#   cmake -DCXX=... -DSOURCE_DIR=... -DSDK_INCLUDE=... -DWORK_DIR=... -DROW=<n> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var CXX SOURCE_DIR SDK_INCLUDE WORK_DIR ROW)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/layer_table.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/include_names.cmake)

list(GET VANTREL_LAYER_TABLE ${ROW} row)
string(REGEX REPLACE "[|,]" ";" parts "${row}")
list(GET parts 0 folder_pattern)
list(SUBLIST parts 1 -1 forbidden_patterns)

# Every folder a pattern names: "a/*" stands for each folder directly in a/.
function(expand_pattern pattern out_var)
  if(pattern MATCHES "^(.*)/\\*$")
    file(GLOB children LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${CMAKE_MATCH_1}/*)
    set(found "")
    foreach(child IN LISTS children)
      if(IS_DIRECTORY ${SOURCE_DIR}/${child})
        list(APPEND found ${child})
      endif()
    endforeach()
    set(${out_var} ${found} PARENT_SCOPE)
  else()
    set(${out_var} ${pattern} PARENT_SCOPE)
  endif()
endfunction()

# Mirrors source/<rel> into <root>/<rel> by links, leaving out the forbidden
# folders and descending only where one of them lies below.
function(mirror_without root rel forbidden)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/${rel} ${SOURCE_DIR}/${rel}/*)
  foreach(child IN LISTS children)
    set(path ${rel}/${child})
    string(REGEX REPLACE "^/" "" path "${path}")
    list(FIND forbidden ${path} index)
    if(NOT index EQUAL -1)
      continue()
    endif()
    set(below FALSE)
    foreach(f IN LISTS forbidden)
      string(FIND "${f}" "${path}/" at)
      if(at EQUAL 0)
        set(below TRUE)
      endif()
    endforeach()
    if(below)
      file(MAKE_DIRECTORY ${root}/${path})
      mirror_without(${root} ${path} "${forbidden}")
    else()
      file(CREATE_LINK ${SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
    endif()
  endforeach()
endfunction()

# The first header of a folder, for the probe.
function(first_header folder out_var)
  file(GLOB_RECURSE headers RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h)
  list(SORT headers)
  list(GET headers 0 header)
  set(${out_var} ${header} PARENT_SCOPE)
endfunction()

# The file a quoted (`quoted` TRUE) or angled include of `name` in `file`
# resolves to, in the compiler's order; empty when none does.
function(resolve_include file name quoted out_var)
  set(candidates "")
  if(quoted)
    get_filename_component(dir ${file} DIRECTORY)
    list(APPEND candidates ${dir}/${name})
  endif()
  list(APPEND candidates ${SOURCE_DIR}/${name} ${SDK_INCLUDE}/${name})
  foreach(candidate IN LISTS candidates)
    if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
      file(REAL_PATH ${candidate} resolved)
      set(${out_var} ${resolved} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# The files `file` includes, resolved, kept for the rest of the run in the
# global property includes:<file>. A quoted include that resolves nowhere is a
# failure.
function(includes_of file out_var)
  get_property(known GLOBAL PROPERTY includes:${file} SET)
  if(NOT known)
    vantrel_read_includes(${file} names refused probed)
    if(refused)
      list(JOIN refused "\n  " refused)
      message(FATAL_ERROR "${file}: ${refused}")
    endif()
    set(found "")
    foreach(entry IN LISTS names)
      string(SUBSTRING "${entry}" 1 -1 name)
      if(entry MATCHES "^q")
        resolve_include(${file} ${name} TRUE resolved)
        if(NOT resolved)
          message(FATAL_ERROR "${file}: \"${name}\" resolves to no file")
        endif()
      else()
        # An angled name found in neither tree is a system header.
        resolve_include(${file} ${name} FALSE resolved)
      endif()
      if(resolved)
        list(APPEND found ${resolved})
      endif()
    endforeach()
    # A file asked about with __has_include is included where it is found.
    foreach(entry IN LISTS probed)
      string(SUBSTRING "${entry}" 1 -1 name)
      set(quoted FALSE)
      if(entry MATCHES "^q")
        set(quoted TRUE)
      endif()
      resolve_include(${file} ${name} ${quoted} resolved)
      if(resolved)
        list(APPEND found ${resolved})
      endif()
    endforeach()
    set_property(GLOBAL PROPERTY includes:${file} "${found}")
  endif()
  get_property(found GLOBAL PROPERTY includes:${file})
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The first file of `forbidden` (folders under source/) that `files` reach
# through their includes, with the chain that reaches it; empty when none.
function(first_forbidden_reach files forbidden out_var)
  set(queue "")
  foreach(f IN LISTS files)
    file(REAL_PATH ${f} real)
    list(APPEND queue ${real})
    set(chain_${real} ${real})
  endforeach()
  while(queue)
    list(POP_FRONT queue current)
    includes_of(${current} included)
    foreach(next IN LISTS included)
      # A file met before was checked then.
      if(DEFINED chain_${next})
        continue()
      endif()
      foreach(folder IN LISTS forbidden)
        string(FIND "${next}" "${SOURCE_DIR_REAL}/${folder}/" at)
        if(at EQUAL 0)
          set(${out_var} "${chain_${current}} -> ${next}" PARENT_SCOPE)
          return()
        endif()
      endforeach()
      list(APPEND queue ${next})
      set(chain_${next} "${chain_${current}} -> ${next}")
    endforeach()
  endwhile()
  set(${out_var} "" PARENT_SCOPE)
endfunction()

# The dependency listing of `file` compiled against `root` and the SDK, in
# `output_var`; headers found nowhere are listed as written.
function(list_dependencies root file result_var output_var)
  execute_process(
    COMMAND ${CXX} -std=c++20 -MM -MG -I${root} -I${SDK_INCLUDE} ${file}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}${errors}" PARENT_SCOPE)
endfunction()

file(REAL_PATH ${SOURCE_DIR} SOURCE_DIR_REAL)
expand_pattern("${folder_pattern}" folders)
set(checked 0)
foreach(folder IN LISTS folders)
  set(forbidden "")
  set(allowed ${folder})
  foreach(pattern IN LISTS forbidden_patterns)
    if(pattern MATCHES "^!(.*)$")
      list(APPEND allowed ${CMAKE_MATCH_1})
    else()
      expand_pattern("${pattern}" expanded)
      list(APPEND forbidden ${expanded})
    endif()
  endforeach()
  list(REMOVE_ITEM forbidden ${allowed})
  # A folder never forbids what holds it.
  set(kept "")
  foreach(f IN LISTS forbidden)
    string(FIND "${folder}/" "${f}/" at)
    if(NOT at EQUAL 0)
      list(APPEND kept ${f})
    endif()
  endforeach()
  set(forbidden ${kept})
  if(NOT forbidden)
    continue()
  endif()

  string(REPLACE "/" "_" root_name "${folder}")
  set(root ${WORK_DIR}/${root_name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  mirror_without(${root} "" "${forbidden}")

  vantrel_code_files(${SOURCE_DIR}/${folder} files links)
  first_forbidden_reach("${files}" "${forbidden}" reach)
  if(reach)
    message(FATAL_ERROR "${folder} includes a folder it may not include (${forbidden}):\n${reach}")
  endif()

  # Probe files per forbidden folder for the scan (it keeps what a file
  # includes), one per spelling; the compiler sees all their headers in one
  # file.
  set(headers "")
  set(all_probe_text "")
  foreach(f IN LISTS forbidden)
    first_header(${f} header)
    string(REPLACE "/" "_" probe_name "${f}")
    set(spellings
      "#include \"${header}\"\n"
      "#include <${header}>\n"
      "/* c */ #include \"${header}\"\n"
      "%:include \"${header}\"\n"
      "#include_next \"${header}\"\n"
      "#inc\\\nlude \"${header}\"\n"
      "#if __has_include(\"${header}\")\n#endif\n"
      "#ifdef PROBE_ONLY_A_HIGHER_LAYER_DEFINES\n#include \"${header}\"\n#endif\n"
      "const char* probe = R\"x(\" /*)x\",\n/* c */ #include \"${header}\"\n"
      "int probe = 1'0, c = '\"', const char* s = \"/*\",\n/* c */ #include \"${header}\"\n")
    set(spelling_index 0)
    foreach(spelling IN LISTS spellings)
      set(probe ${WORK_DIR}/${root_name}_probe_${probe_name}_${spelling_index}.cpp)
      file(WRITE ${probe} "${spelling}")
      first_forbidden_reach(${probe} "${f}" reach)
      if(NOT reach)
        message(FATAL_ERROR "the include scan of ${folder} misses ${spelling}: the layer is not enforced")
      endif()
      math(EXPR spelling_index "${spelling_index} + 1")
    endforeach()
    list(APPEND headers ${header})
    string(APPEND all_probe_text "#include \"${header}\"\n")
  endforeach()
  set(all_probe ${WORK_DIR}/${root_name}_probe_all.cpp)
  file(WRITE ${all_probe} "${all_probe_text}")
  list_dependencies(${root} ${all_probe} result output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the probe of ${folder} could not be listed:\n${output}")
  endif()
  # Listed as written, after a blank or a line continuation: found nowhere.
  # Found, it would be listed with the folder it was found in before it.
  string(REGEX REPLACE "[ \t\\\n]+" ";" listed "${output}")
  foreach(header IN LISTS headers)
    list(FIND listed "${header}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the forbidden header ${header} was found from ${folder}: the layer is not enforced:\n${output}")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "row ${ROW} (${row}) checked no folder")
endif()
message(STATUS "${row}: ${checked} folder(s) refuse their forbidden includes")
