// Wavefront OBJ export of evaluated objects: what a viewer of the document
// sees of a hierarchy, as text other programs read.
//
// What is written follows the hierarchy as evaluated and as it is seen:
// - A generator stands for its cache (written where the generator sits,
//   nothing when it has none), then its children.
// - Objects a generator consumed in the last pass are left out with
//   everything below them.
// - An object hidden in the editor is not written: its editor mode is
//   MODE_OFF, or MODE_UNDEF below a hidden parent (a generator's cache
//   follows the generator). Its children are still written where their own
//   mode shows them (MODE_ON, or MODE_UNDEF below a shown parent).
// - An instance is written as its linked geometry: the object at the end of
//   its chain of instance links, with that object's children, at the
//   instance's place and named after the instance or else the linked object.
//   The linked object is written even where it is hidden itself (hiding the
//   original is how one shows only its instances); its children follow their
//   own modes. An instance whose chain is empty or loops writes nothing, and
//   so does one that leads to an object being written through an instance
//   already (its geometry would contain itself).
//
// Every other object written becomes a group `o NAME` (whitespace and
// control characters in the name become '_'; an object without a name takes
// the name of its nearest named ancestor, a generator counting as the parent
// of its output, and "object" when there is none). Its points follow as
// `v x y z` in world space. A spline gives one `l` record per segment (a
// closed segment repeats its first index at the end; a segment of a single
// point is a `p` record). A polygon object gives one `f` record per polygon,
// a triangle (c == d) with three indices; with a UVW tag, the corners of each
// polygon that has an entry come first as `vt u v w` (stored as they are) and
// the face reads `f v/vt ...`. A polygon with a point index outside the
// object is left out with a comment line. Indices are 1-based and count
// through the whole file.
//
// The time the export takes grows linearly with what it writes: long chains
// of instances and splines of many segments included. Its memory does not:
// the file is written as it is made.
#pragma once

#include <ostream>
#include <string>

#include "hostsdk/hostsdk.h"

namespace hostctl {

// Writes `first`, its following siblings and everything below them. An
// object with a point that is not a finite number in world space (or a UVW
// coordinate that is not) is refused: the writing stops before it, false with
// *error (when given) naming the object.
bool WriteObj(std::ostream& out, const BaseObject* first, std::string* error = nullptr);

// Writes the objects of doc as evaluated to the file at `path`, which is
// replaced as a whole (through a symbolic link: the file it leads to): the
// text goes into a temporary beside it as it is made, which takes its place
// once complete. False, with *error (when given) the line naming the file and
// why (NotWritten, hostctl/files.h), when an object is refused, the host
// refused memory while it wrote ("out of memory": a name it could not copy
// would be written as another), the file cannot be written, or `path` names
// something other than a regular file or a link to one; then whatever is at
// `path` stays as it was.
bool ExportObj(const BaseDocument* doc, const std::string& path, std::string* error);

}  // namespace hostctl
