// File names: joining, suffixes, and conversion to and from plain strings
// with a separator of the caller's choice. Every function answers a new value
// and changes none of its arguments.
#pragma once

#include "hostsdk/hs_string.h"

// `dir` joined with `name`; the third argument is not read.
Filename make_Filename(Filename dir, String name, void* unused);
// Filename(dir) joined with `name`; the last two arguments are not read.
Filename make_Filename(String dir, String name, void* unused, String unused_text);
// Filename(name) with its suffix set to `suffix`; the first argument is not read.
Filename make_Filename(void* unused, String name, String suffix);
// `dir` joined with `name`, with its suffix set to `suffix`.
Filename make_Filename(Filename dir, String name, String suffix);

// Reads a path whose components are separated by `separator`. Empty
// components (doubled separators, one at the end) add nothing; a separator at
// the very start marks an absolute path, which keeps its root.
Filename String_to_Filename(String text, String separator);
// Writes the components of `name` separated by `separator`; an absolute name
// starts with `separator`, so String_to_Filename reads it back to the same
// file name.
String Filename_to_String(Filename name, String separator);
// The separator the host puts between two joined path components.
String get_opsys_filename_trenn();
// The last `n` characters of `text`; n is clamped to 0..length.
String FilenameStringCrop(String text, LONG n);
