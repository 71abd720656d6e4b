// Wavefront OBJ export of evaluated objects: what the host shows of a
// hierarchy, as text other programs read.
//
// Every object becomes a group `o NAME` (whitespace and control characters in
// the name become '_'; an object without a name takes the name of its nearest
// named ancestor, a generator counting as the parent of its output, and
// "object" when there is none). Its points follow as `v x y z` in world space.
// A spline gives one `l` record per segment (a closed segment repeats its
// first index at the end; a segment of a single point is a `p` record). A
// polygon object gives one `f` record per polygon, a triangle (c == d) with
// three indices; with a UVW tag, the corners of each polygon that has an
// entry come first as `vt u v w` (stored as they are) and the face reads
// `f v/vt ...`. A polygon with a point index outside the object is left out
// with a comment line. Indices are 1-based and count through the whole file.
//
// The hierarchy is taken as evaluated: a generator stands for its cache
// (written where the generator sits, nothing when it has none), then its
// children; objects a generator consumed in the last pass are left out with
// everything below them.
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
// replaced; false with *error set (when given) when it cannot be written or
// an object is refused, and then no file is left at `path`.
bool ExportObj(const BaseDocument* doc, const std::string& path, std::string* error);

}  // namespace hostctl
