# No layer of the module calls up: every symbol a layer's library leaves
# undefined is defined by itself, by a layer it links, or outside the module
# (the SDK, the C++ runtime), never only by a layer it may not use (one above
# it or beside it). The include roots refuse a higher layer's headers at
# compile time; this catches what a declaration written by hand would still
# reach.
#   cmake -DNM=... -DLAYERS="a;b;..." -DLIBRARY_<a>=... -DUSES_<a>="b,c" ... -P check_layer_calls.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/nm_checks.cmake)
require_variables(check_layer_calls NM LAYERS)

# Which layers define each symbol: global property "defined:<symbol>".
foreach(layer IN LISTS LAYERS)
  nm_symbols(defined -g --defined-only ${LIBRARY_${layer}})
  list(REMOVE_DUPLICATES defined)
  foreach(symbol IN LISTS defined)
    set_property(GLOBAL APPEND PROPERTY "defined:${symbol}" ${layer})
  endforeach()
endforeach()

set(found "")
foreach(layer IN LISTS LAYERS)
  string(REPLACE "," ";" allowed "${USES_${layer}}")
  list(APPEND allowed ${layer})
  nm_symbols(undefined -g --undefined-only ${LIBRARY_${layer}})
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

fail_on_found(found "calls from a layer into one it may not use")
message(STATUS "module layers: no call reaches a layer above or beside")
