# No layer of the module calls up: every symbol a layer's library leaves
# undefined is defined by itself, by a layer it links, or outside the module
# (the SDK, the C++ runtime), never only by a layer it may not use (one above
# it or beside it). Nor does a layer define a symbol weak whose strong
# definition lies only in such a layer: its call then leaves nothing
# undefined, yet the module runs the higher layer's definition; nor one
# written weak that such a layer defines as well, weak or not. The include
# roots refuse a higher layer's headers at compile time; this catches what a
# declaration written by hand would still reach.
#
# The check proves itself first on probes, two layers compiled from the
# files in this folder: a call up through a declaration, and one through a
# weak default definition, which the layer above defines strong or weak,
# must each be refused.
#   cmake -DNM=... -DREADELF=... -DOBJDUMP=... -DCXX=... -DWORK_DIR=... -DLAYERS="a;b;..." -DLIBRARY_<a>=... -DUSES_<a>="b,c" ... -P check_layer_calls.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
require_variables(check_layer_calls NM READELF OBJDUMP CXX WORK_DIR LAYERS)

# The global symbols `library` defines, in `strong_var` and, defined weak
# (of which the linker takes any other definition first), in `weak_var`.
function(defined_symbols library strong_var weak_var)
  # nm -P: "<symbol> <type> <value> <size>" a line; V, W and u are the weak
  # types (u: one definition kept of many).
  run_nm(out -P -g --defined-only ${library})
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [VWu] " weak "${out}")
  string(REGEX MATCHALL "(^|\n)[^ \n]+ [^VWu \n] " strong "${out}")
  foreach(kind IN ITEMS strong weak)
    list(TRANSFORM ${kind} REPLACE "^\n?([^ ]+) . $" "\\1")
    list(REMOVE_DUPLICATES ${kind})
  endforeach()
  set(${strong_var} "${strong}" PARENT_SCOPE)
  set(${weak_var} "${weak}" PARENT_SCOPE)
endfunction()

# What `tool` prints with the arguments after it, in `out_var`; fails when
# the tool does.
function(run_tool tool out_var)
  execute_process(COMMAND ${tool} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} ${ARGN} failed:\n${errors}")
  endif()
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# The symbols `library` defines weak by a declaration written so, in
# `out_var`: those outside any COMDAT group. An inline function or a
# template's instance is weak too, but in a group of which the linker keeps
# one copy, the same in every layer that holds it.
function(weak_by_hand library out_var)
  # readelf -S: "[nr] name type address offset size entsize flags ...", "G"
  # among the flags for a section of a group. Its brackets would join list
  # entries, and go first.
  run_tool(${READELF} grouped -S -W ${library})
  string(REGEX REPLACE "[][]" " " grouped "${grouped}")
  string(REPLACE "\n" ";" grouped "${grouped}")
  list(FILTER grouped INCLUDE REGEX " [0-9a-f]+ [0-9a-f]+ +[A-Z]*G[A-Z]* ")
  list(TRANSFORM grouped REPLACE "^ *[0-9]+ +([^ ]+) .*$" "\\1")
  # objdump -t: "value flags section<tab>size [visibility] name", "w" the
  # second of the seven flags for a weak symbol.
  run_tool(${OBJDUMP} weak -t -w ${library})
  string(REPLACE "\n" ";" weak "${weak}")
  list(FILTER weak INCLUDE REGEX "^[0-9a-f]+ .w")
  set(by_hand "")
  foreach(line IN LISTS weak)
    if(line MATCHES "^[0-9a-f]+ ....... ([^\t]+)\t[0-9a-f]+ (\\.[a-z]+ )?([^ ]+)$")
      set(symbol ${CMAKE_MATCH_3})
      if(NOT CMAKE_MATCH_1 IN_LIST grouped)
        list(APPEND by_hand ${symbol})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES by_hand)
  set(${out_var} "${by_hand}" PARENT_SCOPE)
endfunction()

# The calls out of reach among the layers `layers` (each with LIBRARY_<layer>
# and USES_<layer> set), one line each, in `out_var`. `run` names this run's
# global properties: "<run>:strong:<symbol>" and "<run>:weak:<symbol>" list
# the layers defining the symbol so.
function(layer_call_faults run layers out_var)
  foreach(layer IN LISTS layers)
    defined_symbols(${LIBRARY_${layer}} strong weak)
    foreach(symbol IN LISTS strong)
      set_property(GLOBAL APPEND PROPERTY "${run}:strong:${symbol}" ${layer})
    endforeach()
    foreach(symbol IN LISTS weak)
      set_property(GLOBAL APPEND PROPERTY "${run}:weak:${symbol}" ${layer})
    endforeach()
    set(weak_of_${layer} ${weak})
    weak_by_hand(${LIBRARY_${layer}} by_hand_of_${layer})
  endforeach()
  set(found "")
  foreach(layer IN LISTS layers)
    string(REPLACE "," ";" allowed "${USES_${layer}}")
    list(APPEND allowed ${layer})
    list(JOIN allowed "|" allowed)
    nm_symbols(undefined -g --undefined-only ${LIBRARY_${layer}})
    list(REMOVE_DUPLICATES undefined)
    foreach(symbol IN LISTS undefined)
      get_property(strong GLOBAL PROPERTY "${run}:strong:${symbol}")
      get_property(weak GLOBAL PROPERTY "${run}:weak:${symbol}")
      set(definers ${strong} ${weak})
      set(reachable ${definers})
      list(FILTER reachable INCLUDE REGEX "^(${allowed})$")
      if(definers AND NOT reachable)
        list(REMOVE_DUPLICATES definers)
        list(JOIN definers ", " definers)
        list(APPEND found "${layer} calls ${symbol}, defined in ${definers} only")
      endif()
    endforeach()
    # A weak definition stands in for a strong one the layer may not reach.
    foreach(symbol IN LISTS weak_of_${layer})
      get_property(strong GLOBAL PROPERTY "${run}:strong:${symbol}")
      set(reachable ${strong})
      list(FILTER reachable INCLUDE REGEX "^(${allowed})$")
      if(strong AND NOT reachable)
        list(JOIN strong ", " strong)
        list(APPEND found "${layer} defines ${symbol} weak, defined strong in ${strong} only")
      endif()
    endforeach()
    # One written weak may give way to any other definition: none may lie in
    # a layer out of reach.
    foreach(symbol IN LISTS by_hand_of_${layer})
      get_property(strong GLOBAL PROPERTY "${run}:strong:${symbol}")
      get_property(weak GLOBAL PROPERTY "${run}:weak:${symbol}")
      set(out_of_reach ${strong} ${weak})
      list(FILTER out_of_reach EXCLUDE REGEX "^(${allowed})$")
      if(out_of_reach)
        list(REMOVE_DUPLICATES out_of_reach)
        list(JOIN out_of_reach ", " out_of_reach)
        list(APPEND found "${layer} defines ${symbol} weak by hand, defined too in ${out_of_reach}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${found}" PARENT_SCOPE)
endfunction()

# The probes: a lower layer calling a function of the upper one through a
# declaration of its own, and through a weak default definition.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(probe_sources "")
foreach(probe IN ITEMS upper_layer_probe upper_layer_weak_probe lower_layer_call_probe lower_layer_weak_default_probe)
  set(object ${WORK_DIR}/${probe}.o)
  # Unoptimised: the call stays a call.
  execute_process(COMMAND ${CXX} -std=c++20 -c ${CMAKE_CURRENT_LIST_DIR}/${probe}.cpp -o ${object}
    RESULT_VARIABLE result ERROR_VARIABLE errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the probe ${probe}.cpp does not compile:\n${errors}")
  endif()
  set(LIBRARY_${probe} ${object})
endforeach()
set(probe_pairs "lower_layer_call_probe,upper_layer_probe" "lower_layer_weak_default_probe,upper_layer_probe"
  "lower_layer_weak_default_probe,upper_layer_weak_probe")
foreach(pair IN LISTS probe_pairs)
  string(REPLACE "," ";" pair "${pair}")
  list(GET pair 0 lower)
  list(GET pair 1 upper)
  set(USES_${upper} ${lower})
  string(REPLACE ";" "_" run "${pair}")
  layer_call_faults(${run} "${pair}" found)
  if(NOT found)
    message(FATAL_ERROR "the check lets the probe ${lower}.cpp call ${upper}.cpp, the layer above")
  endif()
endforeach()

layer_call_faults(module "${LAYERS}" found)
fail_on_found(found "calls from a layer into one it may not use")
list(LENGTH probe_pairs probe_count)
message(STATUS "module layers: no call reaches a layer above or beside (${probe_count} probes refused)")
