// Tab-separated text dumps of points, polygons and figures, for looking at
// intermediate geometry during development.
//
// The dumps are off unless a debug folder is configured: the environment
// variable VANTREL_DEBUG_DIR, read at the first dump, or set_debug_dump_folder.
// The folder must be an absolute path outside the host's start-up folder; a
// dump then writes only inside it, under the plain file name the caller
// passes. A name with a path separator or ".." in it, or any other name that is
// not a single file name, writes nothing.
//
// Every line ends with CR LF and its fields are separated by one TAB; a line
// is written up to its first 254 bytes.
#pragma once

#include "hostsdk/hs_file.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_polygon.h"
#include "hostsdk/hs_string.h"

inline constexpr const char* kDebugFolderVariable = "VANTREL_DEBUG_DIR";

// The folder VANTREL_DEBUG_DIR names now, or an empty file name.
Filename debug_dump_folder_from_environment();
// The configured debug folder; empty while dumps are off.
Filename get_debug_dump_folder();
// Configures the debug folder; an empty file name turns dumps off.
void set_debug_dump_folder(const Filename& folder);
// Where a dump named `name` goes: the debug folder joined with name. Empty when
// dumps are off, the folder is not allowed or the name is not a plain file name.
Filename debug_dump_path(const Filename& name);

// Writes the bytes of `text` into an open file, no line end added.
// Nothing happens without a file.
void to_pnttxtfil(BaseFile* file, String& text);
void zum_kotzen(BaseFile* file, String& text);

// A dump written line by line, for listings of records: the file `name` in
// the debug folder, opened anew; null while dumps are off, for a name that
// is not allowed, or when it cannot be opened. close_debug_dump closes and
// frees it (nothing for null).
BaseFile* open_debug_dump(const Filename& name);
void close_debug_dump(BaseFile*& file);
// One line of `count` fields into an open dump, TAB between them, CR LF at
// the end. Nothing without a file.
void debug_dump_line(BaseFile* file, const String* fields, LONG count);
// A real as the dumps write it: the host's form without exponent.
String debug_dump_real(Real value);

// Header "Point X Y Z", then one line "i x y z" per point, where (x, y, z) is
// the point mapped by inner and then by outer.
void points_2_file(Filename& name, LONG count, const LVector* points, LMatrix& outer, LMatrix& inner);

// Header "Polygon A B C D", then one line "i a b c d" per polygon; a triangle
// (c equal to d) gets "i a b c" only.
void polys_2_file(Filename& name, LONG count, const CPolygon* polys);

// Modes of single_point_2_file.
enum : LONG {
  SINGLE_POINT_CLOSE = -1,
  SINGLE_POINT_OPEN = 0,
  SINGLE_POINT_APPEND = 1,
};
// A point dump written one point at a time into a file held open between
// calls: open creates the file (closing one still held) and writes the header;
// append writes "counter x y z" for the untransformed point and counts up
// (nothing without an open file); close closes the file and resets the
// counter. Other modes do nothing.
void single_point_2_file(Filename* name, const LVector& point, LONG mode);

// Header "Poynt IKS UEPS Tsett", then the twelve corners of a fixed planar
// figure (a regular twelve-gon of radius 200 whose first corner lies 200 along
// the first axis) mapped through m: offset + first coordinate * first axis +
// second coordinate * second axis.
void matrix_demofile_II(Filename& name, LMatrix& m);
