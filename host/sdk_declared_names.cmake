# The names the SDK headers declare at global scope, read as the compiler
# reads them: the headers are preprocessed (comments gone, macros expanded)
# with every standard header they include made empty, so the text is theirs
# alone. The SDK's symbols are named after these: a class's members, vtable
# and typeinfo, a function's overloads, a variable.
#
#   sdk_declared_names(<compiler> <include dir> <work dir> <classes var> <functions var> <variables var>)
#   sdk_symbol_is_declared(<demangled symbol> <classes> <functions> <variables> <answer var>)
#
# Classes are those the headers define (a class they only name has no member
# the module may call); enums count as classes. Functions include free
# operators ("operator+").

# The headers' text with string and character literals emptied.
function(_sdk_headers_text cxx include_dir work out_var)
  file(GLOB_RECURSE headers ${include_dir}/*.h)
  set(stubs ${work}/empty_system_headers)
  file(REMOVE_RECURSE ${stubs})
  set(unit "")
  foreach(header IN LISTS headers)
    string(APPEND unit "#include \"${header}\"\n")
    file(READ ${header} text)
    string(REGEX MATCHALL "#[ \t]*include[ \t]*<[^>]+>" system_includes "${text}")
    foreach(include IN LISTS system_includes)
      string(REGEX REPLACE ".*<([^>]+)>" "\\1" name "${include}")
      file(WRITE ${stubs}/${name} "")
    endforeach()
  endforeach()
  file(WRITE ${work}/sdk_headers.cpp "${unit}")
  execute_process(
    COMMAND ${cxx} -std=c++20 -E -P -nostdinc -nostdinc++ -I${stubs} -I${include_dir} ${work}/sdk_headers.cpp
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE error)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the SDK headers could not be preprocessed:\n${error}")
  endif()
  string(REGEX REPLACE "\"([^\"\\\\\n]|\\\\.)*\"" "\"\"" text "${text}")
  string(REGEX REPLACE "'([^'\\\\\n]|\\\\.)*'" "''" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

function(sdk_declared_names cxx include_dir work classes_var functions_var variables_var)
  _sdk_headers_text(${cxx} ${include_dir} ${work} text)
  # Every body, innermost first, becomes "@": what stays is the text at
  # global scope, its statements ended by ";" or by a body.
  string(REPLACE "@" " " text "${text}")
  while(text MATCHES "{")
    string(REGEX REPLACE "{[^{}]*}" "@" collapsed "${text}")
    if(collapsed STREQUAL text)
      message(FATAL_ERROR "the SDK headers' braces do not pair")
    endif()
    set(text "${collapsed}")
  endwhile()
  string(REGEX REPLACE "__attribute__[ \t\n]*\\(\\(([^()]|\\([^()]*\\))*\\)\\)" " " text "${text}")
  string(REGEX REPLACE "\\[\\[[^]]*\\]\\]" " " text "${text}")
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  # ";" separates a CMake list: statements end by "`" instead.
  string(REPLACE "`" " " text "${text}")
  string(REPLACE ";" "`" text "${text}")
  string(REGEX MATCHALL "[^`@]*[`@]" statements "${text}")

  set(classes "")
  set(functions "")
  set(variables "")
  set(identifier "[A-Za-z_][A-Za-z_0-9]*")
  foreach(statement IN LISTS statements)
    string(STRIP "${statement}" statement)
    if(statement MATCHES "^template *<")
      string(REGEX REPLACE "^template *<[^<>]*(<[^<>]*>[^<>]*)*> *" "" statement "${statement}")
    endif()
    if(statement MATCHES "^extern \"\" *[^@`]")
      string(REGEX REPLACE "^extern \"\" *" "" statement "${statement}")
    endif()
    if(statement MATCHES "^(typedef|using|static_assert|friend|namespace|extern \"\")( |\\(|@|`|$)" OR statement MATCHES "^(enum *)?[:`@]")
      continue()
    endif()
    if(statement MATCHES "^(class|struct|union|enum( class| struct)?) +(alignas *\\([^)]*\\) *)?(${identifier})")
      set(name ${CMAKE_MATCH_4})
      if(statement MATCHES "@$" OR statement MATCHES "^enum")
        list(APPEND classes ${name})
      endif()
      continue()
    endif()
    if(statement MATCHES "^([^(]*[^A-Za-z_0-9:])?(operator *[^ (A-Za-z_][^ (]*)\\(")
      string(REPLACE " " "" name "${CMAKE_MATCH_2}")
      list(APPEND functions ${name})
    elseif(statement MATCHES "^([^(]*[^A-Za-z_0-9:~])?(${identifier}) *\\(")
      list(APPEND functions ${CMAKE_MATCH_2})
    elseif(statement MATCHES "^([^(=]*[^A-Za-z_0-9:~])?(${identifier}) *(\\[[^]]*\\] *)?(=.*)?[`@]$")
      list(APPEND variables ${CMAKE_MATCH_2})
    endif()
  endforeach()
  foreach(kind classes functions variables)
    list(REMOVE_DUPLICATES ${kind})
    list(SORT ${kind})
    set(${${kind}_var} "${${kind}}" PARENT_SCOPE)
  endforeach()
endfunction()

# Whether `symbol`, as `nm -C` writes it, is named after what the SDK headers
# declare (the lists of sdk_declared_names): a member, vtable, typeinfo,
# guard variable or thunk of a class they define, a function or a variable
# they declare. A library's template instance, a control or an internal of
# any namespace, a free function of an internal header is not.
function(sdk_symbol_is_declared symbol classes functions variables out_var)
  set(identifier "[A-Za-z_][A-Za-z_0-9]*")
  string(REGEX REPLACE "^((vtable|VTT|typeinfo|typeinfo name|guard variable|construction vtable) for |(non-virtual |virtual |covariant return )thunk to )" "" name "${symbol}")
  set(declared FALSE)
  if(name MATCHES "^(${identifier})::")
    if(CMAKE_MATCH_1 IN_LIST classes)
      set(declared TRUE)
    endif()
  elseif(name MATCHES "^(operator[^(]+|${identifier})\\(")
    if(CMAKE_MATCH_1 IN_LIST functions)
      set(declared TRUE)
    endif()
  elseif(name MATCHES "^(${identifier})$")
    if(CMAKE_MATCH_1 IN_LIST classes OR CMAKE_MATCH_1 IN_LIST variables)
      set(declared TRUE)
    endif()
  endif()
  set(${out_var} ${declared} PARENT_SCOPE)
endfunction()
