// Names and hexadecimal forms of IDs, and objects looked up by name, for
// debug output.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_string.h"

// Appends the eight lower-case hexadecimal digits of value (as an unsigned
// 32-bit number) to s. With keep in 1..8 only the last `keep` of those digits
// are appended; keep 0 (or less) appends all eight, more than 8 counts as 8.
void idnum2string(String& s, LONG value, LONG keep);
void idnum2string_irre1(String& s, LONG value, LONG keep);

// The name "docimp/imports/<eight hex digits of id>" under the host's start-up
// folder. It only builds the name: nothing may be created there.
void get_tempmorphfilepref(LONG id, Filename& out);

// " ++ " followed by n copies of " --  " (none for n < 1).
String rueck(LONG n);

// TRUE when doc (the active document when doc is null) holds an object named
// `name`; FALSE without a document.
Bool deb_check_obj_exist(String name, BaseDocument* doc);
