# The names a constructor or destructor goes by: the compiler emits one
# symbol per form (complete object C1/D1, base object C2/D2, allocating or
# deleting C3/D0), and a unit naming it refers to one of them.
#
#   structor_forms(<mangled symbol> <out var>)
# sets <out var> to the symbol and every rewrite of a form in it. A form
# stands where the rewrite is made only when it is one; a rewrite in the
# wrong place names no symbol.
function(structor_forms symbol out_var)
  set(forms "${symbol}")
  foreach(kind IN ITEMS C D)
    set(rest "${symbol}")
    set(suffix "")
    while(rest MATCHES "^(.*)${kind}([0-3])([EI].*)$")
      set(before "${CMAKE_MATCH_1}")
      set(after "${CMAKE_MATCH_3}${suffix}")
      foreach(variant IN ITEMS 0 1 2 3)
        list(APPEND forms "${before}${kind}${variant}${after}")
      endforeach()
      set(rest "${before}")
      set(suffix "${kind}${CMAKE_MATCH_2}${after}")
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES forms)
  set(${out_var} "${forms}" PARENT_SCOPE)
endfunction()
