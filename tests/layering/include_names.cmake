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

# The names the text in `text_var` (comments taken out) asks the compiler
# about with __has_include or __has_include_next, wherever they stand (an
# #if, an #elif, a macro), appended to the list `names_var` as "q<name>" or
# "a<name>"; one whose name the scan cannot read (a macro, or the operator
# itself named by a macro) to `refused_var`.
function(vantrel_probed_names_of text_var names_var refused_var)
  string(ASCII 11 12 ws)
  set(ws "[ \t\n${ws}]*")
  set(names "${${names_var}}")
  set(refused "${${refused_var}}")
  string(REGEX MATCHALL "(defined${ws}\\(?${ws}|#${ws}ifn?def${ws})?__has_include(_next)?${ws}(\\(${ws}(\"[^\"\n]*\"|<[^>\n]*>)?)?"
    probes "${${text_var}}")
  foreach(probe IN LISTS probes)
    # Whether the compiler has the operator at all asks about no file.
    if(probe MATCHES "^(defined|#)")
      continue()
    elseif(probe MATCHES "\\(${ws}\"([^\"\n]+)\"$")
      list(APPEND names "q${CMAKE_MATCH_1}")
    elseif(probe MATCHES "\\(${ws}<([^>\n]+)>$")
      list(APPEND names "a${CMAKE_MATCH_1}")
    else()
      list(APPEND refused "a __has_include the scan cannot read: ${probe}")
    endif()
  endforeach()
  set(${names_var} "${names}" PARENT_SCOPE)
  set(${refused_var} "${refused}" PARENT_SCOPE)
endfunction()

# The text in `text_var` without the digit separators of its numbers
# ("1'000", "0x1'F", "0b1'0"): a separator is no quote, and read as one it
# would pair with the next quote and hide what lies between. A number starts
# with a digit, or a point and a digit, after no letter, digit or "_"; a
# separator is a quote inside it before a letter, digit or "_". One is taken
# out of each number per round.
function(vantrel_without_digit_separators text_var)
  set(text "${${text_var}}")
  set(number "(^|[^A-Za-z0-9_.])(\\.?[0-9][0-9A-Za-z_.]*)'([0-9A-Za-z_])")
  while(text MATCHES "${number}")
    string(REGEX REPLACE "${number}" "\\1\\2\\3" text "${text}")
  endwhile()
  set(${text_var} "${text}" PARENT_SCOPE)
endfunction()

# `text` with its comments taken out, in `out_var`: string, character and
# raw string literals kept whole, so that a "//" or "/*" in one starts none,
# and a quote in a raw string (R"x(" /*)x") ends nothing.
function(vantrel_without_comments text out_var)
  set(block_comment "/\\*[^*]*\\*+([^*/][^*]*\\*+)*/")
  set(line_comment "//[^\n]*")
  set(string_literal "\"[^\"\\\\\n]*(\\\\.[^\"\\\\\n]*)*\"")
  set(char_literal "'[^'\\\\\n]*(\\\\.[^'\\\\\n]*)*'")
  # A raw string's prefix ends the piece before its quote, which no letter,
  # digit or "_" comes before the prefix.
  set(raw_prefix "(^|[^A-Za-z0-9_])(u8|u|U|L)?R$")
  string(ASCII 11 12 ws)
  set(raw_opening "^\"([^ ()\\\\\t\n${ws}]*)\\(")
  # A ";" would cut list entries, so it is held as a character the text
  # never has.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" rest "${text}")
  set(kept "")
  # The text cut into comments, literals and what lies between, each taken
  # at the leftmost place it can start; cut again after each raw string,
  # which no regular expression here can end.
  while(NOT rest STREQUAL "")
    string(REGEX MATCHALL "${block_comment}|${line_comment}|${string_literal}|${char_literal}|[^/\"']+|[/\"']"
      pieces "${rest}")
    set(rest "")
    set(before "")
    set(raw_at -1)
    set(index 0)
    if(text MATCHES "R\"")
      foreach(piece IN LISTS pieces)
        if(piece MATCHES "^\"" AND before MATCHES "${raw_prefix}")
          set(raw_at ${index})
          break()
        endif()
        set(before "${piece}")
        math(EXPR index "${index} + 1")
      endforeach()
    endif()
    if(NOT raw_at EQUAL -1)
      list(SUBLIST pieces ${raw_at} -1 rest)
      list(JOIN rest "" rest)
      list(SUBLIST pieces 0 ${raw_at} pieces)
    endif()
    list(FILTER pieces EXCLUDE REGEX "^/[*/]")
    list(JOIN pieces "" piece_text)
    string(APPEND kept "${piece_text}")
    if(NOT rest STREQUAL "")
      # Kept whole up to ")delimiter\"", or to the end when it never ends.
      string(REGEX MATCH "${raw_opening}" opening "${rest}")
      if(opening STREQUAL "")
        # No raw string after all (a delimiter the compiler refuses): the
        # quote is read as any other.
        string(SUBSTRING "${rest}" 0 1 opening)
        set(closing "")
      else()
        set(closing ")${CMAKE_MATCH_1}\"")
      endif()
      string(LENGTH "${opening}" opening_length)
      string(SUBSTRING "${rest}" ${opening_length} -1 rest)
      set(end -1)
      if(NOT closing STREQUAL "")
        string(FIND "${rest}" "${closing}" end)
      endif()
      if(end EQUAL -1 AND NOT closing STREQUAL "")
        string(APPEND kept "${opening}${rest}")
        set(rest "")
      else()
        string(LENGTH "${closing}" closing_length)
        math(EXPR end "${end} + ${closing_length}")
        string(SUBSTRING "${rest}" 0 ${end} literal)
        string(SUBSTRING "${rest}" ${end} -1 rest)
        string(APPEND kept "${opening}${literal}")
      endif()
    endif()
  endwhile()
  string(REPLACE "${semicolon}" ";" kept "${kept}")
  set(${out_var} "${kept}" PARENT_SCOPE)
endfunction()

# The include names of `file` as the preprocessor reads them, "q<name>" for
# a quoted one and "a<name>" for an angled one, in `names_var`; what the scan
# cannot read, one reason each, in `refused_var`. The text is read as the
# compiler's first phases read it: a byte order mark skipped, "\r" ending a
# line, a backslash before the end of a line joining it to the next, and
# comments taken out (string, character and raw string literals kept whole,
# so that a "//" in one starts none, and a digit separator read as part of
# its number). Include lines are read whatever conditional they
# stand in, so the scan is never laxer than a build. The lines are also read
# with the comments left in, so that a literal the scan took wrongly hides no
# include: an include in a comment is read all the same. The names the file
# asks about with __has_include go, when a fourth argument names a variable,
# to that list: a file asked about is included where it is found.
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
  vantrel_without_digit_separators(text)
  vantrel_without_comments("${text}" stripped)
  set(stripped "\n${stripped}")
  set(text "\n${text}")
  vantrel_include_directives_of(stripped FALSE names refused)
  vantrel_include_directives_of(text TRUE names refused)
  set(probed "")
  vantrel_probed_names_of(stripped probed refused)
  list(REMOVE_DUPLICATES names)
  list(REMOVE_DUPLICATES refused)
  list(REMOVE_DUPLICATES probed)
  set(${names_var} "${names}" PARENT_SCOPE)
  set(${refused_var} "${refused}" PARENT_SCOPE)
  if(ARGC GREATER 3)
    set(${ARGV3} "${probed}" PARENT_SCOPE)
  endif()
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
