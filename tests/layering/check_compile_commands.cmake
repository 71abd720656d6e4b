# Each layer's files compile, in the commands the build really runs, against
# the layer's own include root and the SDK's headers and nothing else: an
# include directory or option given as a source's property, or flags a
# folder's CMakeLists adds, reach the compiler without any target property
# showing them. The commands are those CMake exports (compile_commands.json),
# of the module's targets: each layer's library, its files compiled alone,
# and the module itself. A batch of a unity build, or a file compiled alone,
# stands for the files it includes; each file belongs to the layer whose
# folder holds it, whichever target compiles it.
#
# In a command, -I and --include-directory (joined to their directory or
# not) may name the layer's root, the SDK's headers, or a directory outside
# the project (a system library's headers); every other option that adds a
# way to include (-isystem, -iquote, -idirafter, -include, -imacros, -iprefix,
# --sysroot and the like) may name only the last; options handed to the
# preprocessor past the driver (-Wp, -Xpreprocessor, -Xclang) are refused,
# and response files are read as the compiler reads them, or refused when
# they cannot be. Every file of every layer must be among those compiled.
#
# The check proves itself first: each probe of a table, a command compiling a
# file of the framework's layer, must be refused, and the plain command
# accepted.
#   cmake -DSOURCE_DIR=... -DSDK_INCLUDE=... -DPROJECT_DIR=... -DBUILD_DIR=... -DMODULE_TARGET=...
#         -DLAYERS_FILE=<layers.cmake> -DWORK_DIR=... -P check_compile_commands.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR SDK_INCLUDE PROJECT_DIR BUILD_DIR MODULE_TARGET LAYERS_FILE WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_compile_commands: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/include_names.cmake)
include(${LAYERS_FILE})

# Options taking a directory or file to include from, joined to it or not;
# "-I" and "--include-directory" are judged apart.
set(include_path_options -isystem -iquote -idirafter -include -imacros -iprefix -iwithprefix
  -iwithprefixbefore -isysroot -imultilib --sysroot --include --include-directory-after
  --include-prefix --include-with-prefix --include-with-prefix-after --include-with-prefix-before
  --embed-dir -cxx-isystem --system-header-prefix)
# Options that hand their argument to a later stage, where this check cannot
# follow it.
set(passing_options -Wp -Xpreprocessor -Xclang -Xarch_host)

# The layer whose folder holds `file` (an absolute path), or empty.
function(layer_of file out_var)
  set(found "")
  file(RELATIVE_PATH name ${SOURCE_DIR} ${file})
  foreach(layer IN LISTS LAYERS)
    foreach(folder IN LISTS LAYER_${layer}_OWN)
      string(FIND "${name}" "${folder}/" at)
      if(at EQUAL 0)
        set(found ${layer})
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The files of source/ that compiling `file` compiles: the file itself, or
# for a file the build generated (a unity batch, a file compiled alone)
# those it includes, by absolute name or from the include root.
function(compiled_files file out_var)
  string(FIND "${file}" "${SOURCE_DIR}/" at)
  if(at EQUAL 0)
    set(${out_var} ${file} PARENT_SCOPE)
    return()
  endif()
  set(found "")
  if(EXISTS ${file})
    vantrel_read_includes(${file} names refused)
    foreach(entry IN LISTS names)
      string(SUBSTRING "${entry}" 1 -1 name)
      cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY ${SOURCE_DIR} NORMALIZE)
      list(APPEND found ${name})
    endforeach()
  endif()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The arguments of `arguments` with each response file ("@file", relative to
# `directory`) replaced by what it holds, in `out_var`; the response files
# that cannot be read in `unread_var`.
function(expand_response_files directory arguments out_var unread_var)
  set(expanded "")
  set(unread "")
  set(depth 0)
  while(arguments MATCHES "(^|;)@")
    math(EXPR depth "${depth} + 1")
    set(expanded "")
    foreach(argument IN LISTS arguments)
      if(argument MATCHES "^@(.*)$")
        set(response ${CMAKE_MATCH_1})
        cmake_path(ABSOLUTE_PATH response BASE_DIRECTORY ${directory} NORMALIZE)
        if(EXISTS ${response} AND NOT IS_DIRECTORY ${response} AND depth LESS 8)
          file(READ ${response} text)
          separate_arguments(held UNIX_COMMAND "${text}")
          list(APPEND expanded ${held})
        else()
          list(APPEND unread ${argument})
        endif()
      else()
        list(APPEND expanded "${argument}")
      endif()
    endforeach()
    set(arguments "${expanded}")
  endwhile()
  set(${out_var} "${arguments}" PARENT_SCOPE)
  set(${unread_var} "${unread}" PARENT_SCOPE)
endfunction()

# Whether `dir` (relative to `directory`) lies outside the project, its
# links followed: a system library's headers, in `out_var`.
function(outside_project directory dir out_var)
  cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${directory} NORMALIZE)
  file(REAL_PATH ${dir} real)
  set(outside TRUE)
  foreach(project_dir IN ITEMS ${PROJECT_DIR_REAL} ${BUILD_DIR_REAL})
    string(FIND "${real}/" "${project_dir}/" at)
    if(at EQUAL 0)
      set(outside FALSE)
    endif()
  endforeach()
  set(${out_var} ${outside} PARENT_SCOPE)
endfunction()

# What is wrong with the command `arguments`, run in `directory`, that
# compiles `file` for the target `target`, one reason each, in `out_var`.
function(command_faults directory arguments file target out_var)
  set(faults "")
  compiled_files(${file} compiled)
  set(layers "")
  foreach(compiled IN LISTS compiled)
    layer_of(${compiled} layer)
    if(layer)
      list(APPEND layers ${layer})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES layers)
  list(LENGTH layers layer_count)
  if(NOT layer_count EQUAL 1)
    set(${out_var} "${target} compiles files of ${layer_count} layers (${layers}), not of one" PARENT_SCOPE)
    return()
  endif()
  set(allowed ${LAYER_${layers}_ROOT} ${SDK_INCLUDE})
  expand_response_files(${directory} "${arguments}" arguments unread)
  foreach(response IN LISTS unread)
    list(APPEND faults "the response file ${response}, which the check cannot read")
  endforeach()
  list(LENGTH arguments count)
  set(index 1)
  while(index LESS count)
    list(GET arguments ${index} argument)
    math(EXPR index "${index} + 1")
    set(option "")
    foreach(candidate IN LISTS passing_options)
      if(argument MATCHES "^${candidate}($|,)")
        list(APPEND faults "the option ${argument} hands what follows it past this check")
      endif()
    endforeach()
    # The longest option the argument starts with ("--include-directory",
    # not "--include").
    set(option_length 0)
    foreach(candidate IN ITEMS -I --include-directory ${include_path_options})
      string(LENGTH "${candidate}" length)
      string(SUBSTRING "${argument}" 0 ${length} head)
      if(head STREQUAL candidate AND length GREATER option_length)
        set(option ${candidate})
        set(option_length ${length})
        string(SUBSTRING "${argument}" ${length} -1 value)
      endif()
    endforeach()
    if(option STREQUAL "")
      continue()
    endif()
    # "--option=value", or GCC's "-I=dir" (from the system root, which is
    # "/" unless --sysroot, itself refused, moves it).
    string(REGEX REPLACE "^=" "" value "${value}")
    if(value STREQUAL "" AND index LESS count)
      list(GET arguments ${index} value)
      math(EXPR index "${index} + 1")
    endif()
    set(dir ${value})
    cmake_path(ABSOLUTE_PATH dir BASE_DIRECTORY ${directory} NORMALIZE)
    string(REGEX REPLACE "/$" "" dir "${dir}")
    if(option MATCHES "^(-I|--include-directory)$" AND dir IN_LIST allowed)
      continue()
    endif()
    outside_project(${directory} "${value}" outside)
    if(NOT outside)
      list(APPEND faults "${option} ${value}: neither ${layers}'s root nor the SDK's headers")
    endif()
  endwhile()
  list(TRANSFORM faults PREPEND "${target} compiling ${file}: ")
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# The target a command builds for: the folder its object goes to.
function(command_target arguments out_var)
  set(${out_var} "" PARENT_SCOPE)
  if(arguments MATCHES "(^|;)-o;[^;]*CMakeFiles/([^;/]+)\\.dir/")
    set(${out_var} ${CMAKE_MATCH_2} PARENT_SCOPE)
  endif()
endfunction()

file(REAL_PATH ${PROJECT_DIR} PROJECT_DIR_REAL)
file(REAL_PATH ${BUILD_DIR} BUILD_DIR_REAL)
set(module_targets ${MODULE_TARGET})
foreach(layer IN LISTS LAYERS)
  list(APPEND module_targets ${layer} ${layer}_headers_alone)
endforeach()

# The probes, each a command on the framework's layer: its plain command
# with the arguments after "|" added.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(layer vantrel_framework)
list(GET LAYERS -1 top_layer)
set(root ${LAYER_${layer}_ROOT})
set(top_root ${LAYER_${top_layer}_ROOT})
list(GET LAYER_${layer}_SOURCES 0 source)
set(entry "${SOURCE_DIR}/object/module/gravitation_entry.h")
file(WRITE ${WORK_DIR}/whole_tree.rsp "-I${SOURCE_DIR}")
file(WRITE ${WORK_DIR}/in_turn.rsp "@whole_tree.rsp")
file(WRITE ${WORK_DIR}/unity_probe.cxx "#include \"${source}\"\n")
file(CREATE_LINK ${SOURCE_DIR} ${WORK_DIR}/tree SYMBOLIC)
file(RELATIVE_PATH source_from_work ${WORK_DIR} ${SOURCE_DIR})
set(plain "c++;-I${root};-I${SDK_INCLUDE};-I/usr/include;-std=c++20;-o;CMakeFiles/${layer}.dir/probe.o;-c")
set(probes
  "source_property|-I${SOURCE_DIR}"
  "separate|-I ${SOURCE_DIR}"
  "long_form|--include-directory=${SOURCE_DIR}"
  "higher_root|-I${top_root}"
  "relative|-I${source_from_work}"
  "through_a_link|-I${WORK_DIR}/tree"
  "isystem|-isystem ${SOURCE_DIR}"
  "iquote|-iquote${top_root}"
  "idirafter|-idirafter ${SOURCE_DIR}"
  "include|-include ${entry}"
  "imacros|-imacros${entry}"
  "iprefix|-iprefix ${SOURCE_DIR}/ -iwithprefix object"
  "preprocessor_option|-Wp,-I${SOURCE_DIR}"
  "passed_option|-Xpreprocessor -I${SOURCE_DIR}"
  "response_file|@${WORK_DIR}/whole_tree.rsp"
  "response_file_in_turn|@in_turn.rsp"
  "unread_response_file|@${WORK_DIR}/no_such_file.rsp")
command_faults(${WORK_DIR} "${plain};${source}" ${source} ${layer} faults)
if(faults)
  message(FATAL_ERROR "the check refuses the plain command of ${layer}:\n${faults}")
endif()
foreach(probe IN LISTS probes)
  string(REGEX REPLACE "\\|.*" "" name "${probe}")
  string(REGEX REPLACE "^[^|]*\\|" "" added "${probe}")
  separate_arguments(added UNIX_COMMAND "${added}")
  command_faults(${WORK_DIR} "${plain};${added};${source}" ${source} ${layer} faults)
  if(NOT faults)
    message(FATAL_ERROR "the check lets ${layer} compile with the probe ${name}: ${added}")
  endif()
endforeach()
# A file of the framework compiled by a higher layer's target, with its root,
# alone or in a batch.
string(REPLACE "-I${root}" "-I${top_root}" top_command "${plain}")
foreach(file IN ITEMS ${source} ${WORK_DIR}/unity_probe.cxx)
  command_faults(${WORK_DIR} "${top_command};${file}" ${file} ${top_layer} faults)
  if(NOT faults)
    message(FATAL_ERROR "the check lets ${top_layer} compile ${file} of ${layer} with its own root")
  endif()
endforeach()
list(LENGTH probes probe_count)
math(EXPR probe_count "${probe_count} + 2")

set(commands_file ${BUILD_DIR}/compile_commands.json)
if(NOT EXISTS ${commands_file})
  message(FATAL_ERROR "${commands_file} is missing: the build exports its compile commands (CMAKE_EXPORT_COMPILE_COMMANDS)")
endif()
file(READ ${commands_file} json)
string(JSON entry_count LENGTH "${json}")
math(EXPR last "${entry_count} - 1")
set(all_faults "")
set(compiled_by_module "")
set(judged 0)
foreach(index RANGE ${last})
  string(JSON entry GET "${json}" ${index})
  string(JSON directory GET "${entry}" directory)
  string(JSON file GET "${entry}" file)
  string(JSON arguments ERROR_VARIABLE no_arguments GET "${entry}" arguments)
  if(no_arguments)
    string(JSON command GET "${entry}" command)
    separate_arguments(arguments UNIX_COMMAND "${command}")
  else()
    string(JSON argument_count LENGTH "${arguments}")
    math(EXPR last_argument "${argument_count} - 1")
    set(list "")
    foreach(argument_index RANGE ${last_argument})
      string(JSON argument GET "${arguments}" ${argument_index})
      list(APPEND list "${argument}")
    endforeach()
    set(arguments "${list}")
  endif()
  command_target("${arguments}" target)
  if(NOT target IN_LIST module_targets)
    continue()
  endif()
  cmake_path(ABSOLUTE_PATH file BASE_DIRECTORY ${directory} NORMALIZE)
  command_faults(${directory} "${arguments}" ${file} ${target} faults)
  list(APPEND all_faults ${faults})
  compiled_files(${file} compiled)
  list(APPEND compiled_by_module ${compiled})
  math(EXPR judged "${judged} + 1")
endforeach()
# The commands are those of every file: none left out of the judgement.
foreach(layer IN LISTS LAYERS)
  set(expected ${LAYER_${layer}_SOURCES})
  foreach(name IN LISTS LAYER_${layer}_ALONE)
    list(APPEND expected ${SOURCE_DIR}/${name})
  endforeach()
  foreach(file IN LISTS expected)
    if(NOT file IN_LIST compiled_by_module)
      list(APPEND all_faults "${file} of ${layer}: no command of ${commands_file} compiles it")
    endif()
  endforeach()
endforeach()
if(all_faults)
  list(LENGTH all_faults count)
  list(JOIN all_faults "\n  " all_faults)
  message(FATAL_ERROR "${count} compile command(s) give a layer more than its root and the SDK:\n  ${all_faults}")
endif()
message(STATUS "${judged} compile commands give each layer its root and the SDK alone (${probe_count} probes refused)")
