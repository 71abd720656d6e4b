# The symbols the SDK headers declare, as the compiler names them: a unit
# including every SDK header is parsed by clang, whose dump of the unit gives
# each declared function and variable its mangled name. A name is thereby
# matched by its whole signature (an overload the headers do not declare is
# another name), and a member of a type the headers only name, never define,
# is declared nowhere. The standard headers the SDK includes come precompiled,
# so the dump holds the SDK's declarations alone.
#
#   sdk_declared_symbols(<clang++> <jq> <include dir> <work dir>)
#   sdk_symbol_is_declared(<mangled symbol> <answer var>)
#
# Besides what the dump names: the other forms of a declared constructor or
# destructor (base object, deleting), the vtable, VTT and type information of
# a class the headers define, and the thunks and guard variables of what they
# declare.

include(${CMAKE_CURRENT_LIST_DIR}/structor_forms.cmake)

# Writes the unit including every SDK header and the precompiled header of
# the standard headers they include; `pch_var` names the latter.
function(_sdk_headers_unit clangxx include_dir work unit_var pch_var)
  file(GLOB_RECURSE headers RELATIVE ${include_dir} ${include_dir}/*.h)
  list(SORT headers)
  set(unit "")
  set(system "")
  foreach(header IN LISTS headers)
    string(APPEND unit "#include \"${header}\"\n")
    file(STRINGS ${include_dir}/${header} includes REGEX "^[ \t]*#[ \t]*include[ \t]*<[^>]+>")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE ".*<([^>]+)>.*" "#include <\\1>\n" include "${include}")
      string(APPEND system "${include}")
    endforeach()
  endforeach()
  file(WRITE ${work}/sdk_headers.cpp "${unit}")
  file(WRITE ${work}/sdk_system_headers.h "${system}")
  execute_process(
    COMMAND ${clangxx} -std=c++20 -x c++-header ${work}/sdk_system_headers.h -o ${work}/sdk_system_headers.pch
    RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the standard headers the SDK includes could not be precompiled:\n${error}")
  endif()
  set(${unit_var} ${work}/sdk_headers.cpp PARENT_SCOPE)
  set(${pch_var} ${work}/sdk_system_headers.pch PARENT_SCOPE)
endfunction()

# The mangled names of the functions and variables the dump `ast` declares,
# deleted functions left out. Every file the dump places a declaration in is
# an SDK header (a macro's own text may stand elsewhere): a standard header
# the precompiled one lacks would bring its declarations in.
function(_sdk_dumped_names jq ast include_dir unit out_var)
  execute_process(COMMAND ${jq} -r "del(.. | .spellingLoc?) | [.. | objects | .file? | strings] | unique | .[]" ${ast}
    RESULT_VARIABLE result OUTPUT_VARIABLE files ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${jq} could not read the SDK headers' dump:\n${error}")
  endif()
  string(REPLACE "\n" ";" files "${files}")
  foreach(file IN LISTS files)
    if(file AND NOT file STREQUAL unit)
      cmake_path(IS_PREFIX include_dir "${file}" NORMALIZE inside)
      if(NOT inside)
        message(FATAL_ERROR "the SDK headers' dump declares what ${file} holds: "
          "a standard header the SDK includes in a way that is not read as an include line")
      endif()
    endif()
  endforeach()
  execute_process(COMMAND ${jq} -r
      "[.. | objects | select(has(\"mangledName\") and (.explicitlyDeleted | not)) | .mangledName] | unique | .[]" ${ast}
    RESULT_VARIABLE result OUTPUT_VARIABLE names ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${jq} could not read the SDK headers' dump:\n${error}")
  endif()
  string(REPLACE "\n" ";" names "${names}")
  list(FILTER names INCLUDE REGEX "^[A-Za-z_]")
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

function(_sdk_declare symbol)
  set_property(GLOBAL PROPERTY "sdk_declared:${symbol}" TRUE)
endfunction()

# The other forms of a constructor or destructor the dump names (it names the
# complete object's alone), and for a class with a destructor the headers
# declare, its vtable, VTT and type information, named by the class's
# encoding, bare or nested.
function(_sdk_declare_forms name)
  structor_forms("${name}" forms)
  foreach(form IN LISTS forms)
    _sdk_declare("${form}")
  endforeach()
  if(name MATCHES "^_ZN(.+)D1Ev$")
    foreach(class IN ITEMS "${CMAKE_MATCH_1}" "N${CMAKE_MATCH_1}E")
      foreach(prefix IN ITEMS _ZTV _ZTT _ZTI _ZTS)
        _sdk_declare("${prefix}${class}")
      endforeach()
    endforeach()
  endif()
endfunction()

function(sdk_declared_symbols clangxx jq include_dir work)
  file(MAKE_DIRECTORY ${work})
  _sdk_headers_unit(${clangxx} ${include_dir} ${work} unit pch)
  set(ast ${work}/sdk_headers.json)
  execute_process(
    COMMAND ${clangxx} -std=c++20 -include-pch ${pch} -I${include_dir} -fsyntax-only -Xclang -ast-dump=json ${unit}
    RESULT_VARIABLE result OUTPUT_FILE ${ast} ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the SDK headers could not be parsed:\n${error}")
  endif()
  _sdk_dumped_names(${jq} ${ast} ${include_dir} ${unit} names)
  if(NOT names)
    message(FATAL_ERROR "the SDK headers' dump declares nothing")
  endif()
  foreach(name IN LISTS names)
    _sdk_declare("${name}")
    _sdk_declare_forms("${name}")
  endforeach()
endfunction()

# Whether the mangled `symbol` is what the SDK headers declare (after
# sdk_declared_symbols): itself, or a thunk to it, a guard variable or
# thread-local wrapper of it.
function(sdk_symbol_is_declared symbol out_var)
  set(offset "n?[0-9]+_")
  set(call_offset "(h${offset}|v${offset}${offset})")
  set(target "${symbol}")
  if(symbol MATCHES "^_ZT(h${offset}|v${offset}${offset}|c${call_offset}${call_offset})(.+)$")
    set(target "_Z${CMAKE_MATCH_4}")
  elseif(symbol MATCHES "^_Z(GV|TH|TW)(.+)$")
    set(target "_Z${CMAKE_MATCH_2}")
  endif()
  get_property(declared GLOBAL PROPERTY "sdk_declared:${target}")
  if(declared)
    set(${out_var} TRUE PARENT_SCOPE)
  else()
    set(${out_var} FALSE PARENT_SCOPE)
  endif()
endfunction()
