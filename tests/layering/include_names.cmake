# How the layering checks read the files under source/: which files are
# code, and the include names in each as the preprocessor reads them.

# Every file under `dir` the compiler might read, whatever its name, in
# `out_var`; the symbolic links among them (a link is a way past the include
# roots) in `links_var`. CMake's own files (CMakeLists.txt, *.cmake) are read
# by CMake alone and left out. Further arguments go to file(GLOB_RECURSE)
# (CONFIGURE_DEPENDS).
function(vantrel_code_files dir out_var links_var)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true ${ARGN} ${dir}/*)
  set(files "")
  set(links "")
  foreach(entry IN LISTS entries)
    if(IS_SYMLINK ${entry})
      list(APPEND links ${entry})
    elseif(IS_DIRECTORY ${entry} OR entry MATCHES "(^|/)CMakeLists\\.txt$|\\.cmake$")
      continue()
    else()
      list(APPEND files ${entry})
    endif()
  endforeach()
  list(SORT files)
  set(${out_var} "${files}" PARENT_SCOPE)
  set(${links_var} "${links}" PARENT_SCOPE)
endfunction()

# The include directives of the text in `text_var` (lines joined as the
# preprocessor joins them, a newline in front): "#" or its digraph "%:" first
# on a line, then include, include_next or import. Each is appended to the
# list `names_var` as "q<name>" (quoted) or "a<name>" (angled); one whose name
# the scan cannot read (a macro, tokens after the name) to `refused_var`.
# `tail_allowed` lets anything follow the name (in lines read before the
# comments are taken out, where a comment may follow it).
function(vantrel_include_directives_of text_var tail_allowed names_var refused_var)
  string(ASCII 11 12 ws)
  set(ws "[ \t${ws}]*")
  set(names "${${names_var}}")
  set(refused "${${refused_var}}")
  string(REGEX MATCHALL "\n${ws}(#|%:)${ws}(include|import)[^\n]*" directives "${${text_var}}")
  set(tail "${ws}$")
  if(tail_allowed)
    set(tail "")
  endif()
  foreach(directive IN LISTS directives)
    # A ";" in a line splits it into list entries: only the first starts
    # with the newline, and its name is then cut short and refused.
    if(NOT directive MATCHES "^\n")
      continue()
    endif()
    if(directive MATCHES "^\n${ws}(#|%:)${ws}(include|include_next|import)${ws}(\"([^\"\n]+)\"|<([^>\n]+)>)${tail}")
      if(CMAKE_MATCH_4)
        list(APPEND names "q${CMAKE_MATCH_4}")
      else()
        list(APPEND names "a${CMAKE_MATCH_5}")
      endif()
    else()
      string(STRIP "${directive}" directive)
      list(APPEND refused "an include the scan cannot read: ${directive}")
    endif()
  endforeach()
  set(${names_var} "${names}" PARENT_SCOPE)
  set(${refused_var} "${refused}" PARENT_SCOPE)
endfunction()

# The include names of `file` as the preprocessor reads them, "q<name>" for
# a quoted one and "a<name>" for an angled one, in `names_var`; what the scan
# cannot read, one reason each, in `refused_var`. The text is read as the
# compiler's first phases read it: a byte order mark skipped, "\r" ending a
# line, a backslash before the end of a line joining it to the next, and
# comments taken out (string and character literals kept whole, so that a
# "//" in one starts none). Include lines are read whatever conditional they
# stand in, so the scan is never laxer than a build. The lines are also read
# with the comments left in, so that a literal the scan took wrongly hides no
# include: an include in a comment is read all the same.
function(vantrel_read_includes file names_var refused_var)
  string(ASCII 11 12 ws)
  file(READ ${file} text)
  set(names "")
  set(refused "")
  file(READ ${file} head LIMIT 3 HEX)
  if(head STREQUAL "efbbbf")
    string(SUBSTRING "${text}" 3 -1 text)
  endif()
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\r" "\n" text "${text}")
  string(REGEX REPLACE "\\\\[ \t${ws}]*\n" "" text "${text}")
  set(block_comment "/\\*[^*]*\\*+([^*/][^*]*\\*+)*/")
  set(line_comment "//[^\n]*")
  set(string_literal "\"[^\"\\\\\n]*(\\\\.[^\"\\\\\n]*)*\"")
  set(char_literal "'[^'\\\\\n]*(\\\\.[^'\\\\\n]*)*'")
  # The text cut into comments, literals and what lies between, each taken
  # at the leftmost place it can start; the comments left out. A ";" would
  # cut list entries, so it is held as a character the text never has.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" pieces "${text}")
  string(REGEX MATCHALL "${block_comment}|${line_comment}|${string_literal}|${char_literal}|[^/\"']+|[/\"']"
    pieces "${pieces}")
  list(FILTER pieces EXCLUDE REGEX "^/[*/]")
  list(JOIN pieces "" stripped)
  string(REPLACE "${semicolon}" ";" stripped "${stripped}")
  set(stripped "\n${stripped}")
  set(text "\n${text}")
  vantrel_include_directives_of(stripped FALSE names refused)
  vantrel_include_directives_of(text TRUE names refused)
  list(REMOVE_DUPLICATES names)
  list(REMOVE_DUPLICATES refused)
  set(${names_var} "${names}" PARENT_SCOPE)
  set(${refused_var} "${refused}" PARENT_SCOPE)
endfunction()

# Why the include name `name` may not stand in a file under source/, in
# `out_var`, or empty: names are written from an include root, so an
# absolute name, or one that climbs with "..", reaches past the roots that
# keep the layers apart.
function(vantrel_include_name_fault name out_var)
  set(fault "")
  if(name MATCHES "^[/\\\\]|^[A-Za-z]:")
    set(fault "an absolute include name")
  elseif(name MATCHES "(^|[/\\\\])\\.\\.([/\\\\]|$)")
    set(fault "an include name that climbs with \"..\"")
  endif()
  set(${out_var} "${fault}" PARENT_SCOPE)
endfunction()
