# Every include name under source/ is read as the preprocessor reads it and
# written from an include root ("object/framework/gravitation.h") or from the
# including file's own folder downwards: none climbs with "..", none is
# absolute, and none is one the scan cannot read (a macro). Either would
# reach any folder past the include roots that keep the layers apart, and an
# inline function, type or constant taken that way leaves no symbol for the
# link checks to find. Every file is read, whatever its name, and no
# symbolic link may stand under source/ (one leads anywhere).
#
# The scan proves itself first: each probe of a table of spellings, alone in
# a folder under WORK_DIR, must be refused.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -P check_include_names.cmake
cmake_minimum_required(VERSION 3.25)
foreach(var SOURCE_DIR WORK_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_include_names: ${var} not set")
  endif()
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/include_names.cmake)

# What may not stand in the files under `dir`, one "<file>: <reason>" each,
# in `out_var`.
function(include_name_faults dir out_var)
  vantrel_code_files(${dir} files links)
  set(faults "")
  foreach(link IN LISTS links)
    list(APPEND faults "${link}: a symbolic link")
  endforeach()
  foreach(file IN LISTS files)
    vantrel_read_includes(${file} names refused probed)
    list(APPEND names ${probed})
    foreach(reason IN LISTS refused)
      list(APPEND faults "${file}: ${reason}")
    endforeach()
    foreach(name IN LISTS names)
      string(SUBSTRING "${name}" 1 -1 name)
      vantrel_include_name_fault("${name}" fault)
      if(fault)
        list(APPEND faults "${file}: ${fault}: ${name}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${faults}" PARENT_SCOPE)
endfunction()

# The probes: "<file name>|<text>", each a way to reach the module's layer
# from the framework's folder.
set(entry "object/module/gravitation_entry.h")
string(ASCII 239 187 191 byte_order_mark)
set(probes
  "plain.h|#include \"../../${entry}\"\n"
  "angled.h|#include <../../${entry}>\n"
  "comment_before.h|/* c */ #include \"../../${entry}\"\n"
  "comment_inside.h|# /* c */ include \"../../${entry}\"\n"
  "comment_over_lines_before.h|/* c\n */ #include \"../../${entry}\"\n"
  "digraph.h|%:include \"../../${entry}\"\n"
  "include_next.h|#include_next \"../../${entry}\"\n"
  "import.h|#import \"../../${entry}\"\n"
  "continued_directive.h|#inc\\\nlude \"../../${entry}\"\n"
  "continued_name.h|#include \\\n\"../../${entry}\"\n"
  "carriage_returns.h|int probe = 0\r#include \"../../${entry}\"\r"
  "byte_order_mark.h|${byte_order_mark}#include \"../../${entry}\"\n"
  "absolute.h|#include \"${SOURCE_DIR}/${entry}\"\n"
  "absolute_angled.h|#include <${SOURCE_DIR}/${entry}>\n"
  "macro_named.h|#define PROBE_ENTRY \"${entry}\"\n#include PROBE_ENTRY\n"
  "tokens_after_the_name.h|#include \"object/framework/plugin_table.h\" \"../../${entry}\"\n"
  "header.hpp|#include \"../../${entry}\"\n"
  "fragment.inc|#include \"../../${entry}\"\n"
  "inline.ipp|#include \"../../${entry}\"\n"
  "source.cc|#include \"../../${entry}\"\n"
  "no_extension|#include \"../../${entry}\"\n"
  "raw_string_before.h|const char* probe = R\"x(\" /*)x\",\n/* c */ #include \"../../${entry}\"\n"
  "prefixed_raw_string_before.h|auto probe = u8R\"(\" /*)\",\n/* c */ #include \"../../${entry}\"\n"
  "digit_separator_before.h|int n = 1'0, char c = '\"', const char* s = \"/*\",\n/* c */ #include \"../../${entry}\"\n"
  "hex_digit_separator_before.h|int n = 0x1'F, char c = '\"', const char* s = \"/*\",\n/* c */ #include \"../../${entry}\"\n"
  "has_include.h|#if __has_include(\"../../${entry}\")\n#endif\n"
  "has_include_by_macro.h|#define PROBE_ENTRY \"${entry}\"\n#if __has_include(PROBE_ENTRY)\n#endif\n"
  "has_include_renamed.h|#define PROBE_HAS __has_include\n#if PROBE_HAS(\"../../${entry}\")\n#endif\n")
file(REMOVE_RECURSE ${WORK_DIR})
foreach(probe IN LISTS probes)
  string(FIND "${probe}" "|" bar)
  string(SUBSTRING "${probe}" 0 ${bar} name)
  math(EXPR bar "${bar} + 1")
  string(SUBSTRING "${probe}" ${bar} -1 text)
  set(dir ${WORK_DIR}/${name})
  file(WRITE ${dir}/object/framework/${name} "${text}")
  include_name_faults(${dir} faults)
  if(NOT faults)
    message(FATAL_ERROR "the scan lets the probe ${name} through:\n${text}")
  endif()
endforeach()
set(dir ${WORK_DIR}/symbolic_link)
file(MAKE_DIRECTORY ${dir}/object/framework)
file(CREATE_LINK ${SOURCE_DIR}/object/module ${dir}/object/framework/module SYMBOLIC)
include_name_faults(${dir} faults)
if(NOT faults)
  message(FATAL_ERROR "the scan lets a symbolic link under source/ through")
endif()

vantrel_code_files(${SOURCE_DIR} files links)
list(LENGTH files scanned)
if(scanned EQUAL 0)
  message(FATAL_ERROR "no file found under ${SOURCE_DIR}")
endif()
include_name_faults(${SOURCE_DIR} faults)
if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n  " faults)
  message(FATAL_ERROR "${count} include(s) under source/ reach past the include roots or cannot be read:\n  ${faults}")
endif()
list(LENGTH probes probe_count)
message(STATUS "${scanned} files under source/: every include name is read and named from a root (${probe_count} probes and a link refused)")
