# No layer of the module calls up: every symbol a layer's library leaves
# undefined is defined by itself, by a layer it links, or outside the module
# (the SDK, the C++ runtime), never only by a layer it may not use (one above
# it or beside it). The include roots refuse a higher layer's headers at
# compile time; this catches what a declaration written by hand would still
# reach.
#   cmake -DNM=... -DLAYERS="a;b;..." -DLIBRARY_<a>=... -DUSES_<a>="b,c" ... -P check_layer_calls.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var NM LAYERS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layer_calls: ${var} not set")
  endif()
endforeach()

# The symbols of `library` that nm lists with `option`, mangled (no blanks).
function(symbols_of library option out_var)
  execute_process(COMMAND ${NM} -g ${option} ${library}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} ${library} failed:\n${err}")
  endif()
  string(REGEX MATCHALL "[^ \n]+\n" symbols "${out}")
  list(TRANSFORM symbols STRIP)
  # Archive member headers ("name.o:") are no symbols.
  list(FILTER symbols EXCLUDE REGEX ":$")
  set(${out_var} ${symbols} PARENT_SCOPE)
endfunction()

# Which layers define each symbol: global property "defined:<symbol>".
foreach(layer IN LISTS LAYERS)
  symbols_of(${LIBRARY_${layer}} --defined-only defined)
  list(REMOVE_DUPLICATES defined)
  foreach(symbol IN LISTS defined)
    set_property(GLOBAL APPEND PROPERTY "defined:${symbol}" ${layer})
  endforeach()
endforeach()

set(found "")
foreach(layer IN LISTS LAYERS)
  string(REPLACE "," ";" allowed "${USES_${layer}}")
  list(APPEND allowed ${layer})
  symbols_of(${LIBRARY_${layer}} --undefined-only undefined)
  list(REMOVE_DUPLICATES undefined)
  foreach(symbol IN LISTS undefined)
    get_property(definers GLOBAL PROPERTY "defined:${symbol}")
    if(NOT definers)
      continue()
    endif()
    set(reachable FALSE)
    foreach(definer IN LISTS definers)
      if(definer IN_LIST allowed)
        set(reachable TRUE)
      endif()
    endforeach()
    if(NOT reachable)
      list(JOIN definers ", " definers)
      list(APPEND found "${layer} calls ${symbol}, defined in ${definers} only")
    endif()
  endforeach()
endforeach()

if(found)
  list(LENGTH found count)
  list(JOIN found "\n  " found)
  message(FATAL_ERROR "${count} calls from a layer into one it may not use:\n  ${found}")
endif()
message(STATUS "module layers: no call reaches a layer above or beside")
