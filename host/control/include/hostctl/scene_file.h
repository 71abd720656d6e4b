// Scene files: saving a document with everything in it and loading it again.
//
// A scene file is one HyperFile stream (every value typed, see
// hostsdk/hs_hyperfile.h), in two sections, so that every node exists before
// any link to it is read:
//
//   header     STRING "vantrel scene", LONG format version (3; 1 and 2 are read
//              too)
//   skeleton   LONG material count, then per material: LONG type
//              LONG object count, then per object in tree order:
//                LONG type, LONG parent (index among the objects, -1 at the
//                top level; always an earlier object), LONG tag count,
//                per tag: LONG type
//   data       per node, in the order document, materials, then each object
//              followed by its tags:
//                STRING name, the parameter container, the tracks,
//                document: LONG fps, TIME current, minimum, maximum, loop
//                  minimum and loop maximum; (version 3) the container of
//                  the playback settings group (older files: its defaults)
//                object: MATRIX local matrix, BOOL enabled, LONG editor and
//                  render mode
//                variable tag: MEMORY its records
//                selection tag: LONG count, then per selected element its
//                  LONG index, ascending (a repeat or a descent is corrupt)
//                BOOL "own data"; when TRUE: LONG disk level, MEMORY the
//                  plug-in's own record (what its Write wrote, read back by
//                  its Read from a stream of its own with that level)
//                material (version 2): LONG channel count, then per channel
//                  LONG index (0 to 12, ascending), BOOL on, LONG shader type
//                  (0 for none); a layer shader adds LONG layer count and
//                  per layer, bottom first, REAL strength
//
// A container is LONG id, LONG entry count, then per entry LONG parameter ID,
// LONG value type and the value: nothing for DA_NIL, the value itself for
// numbers, times, vectors, matrices, strings and file names, a container for
// DA_CONTAINER, a node index for a link (LONG, -1 for none: the node's place
// in the data order above), and for custom data its own record (an
// include/exclude list: LONG count, then per entry LONG node index and LONG
// flags; a user curve: REAL x 6 its range, LONG its knot type, LONG knot
// count, then per knot VECTOR position, LONG interpolation and LONG flags).
// Tracks: LONG count, per track LONG depth, per level LONG id,
// dtype and creator, then LONG key count and per key TIME and REAL.
//
// Links to nodes outside the document, or to nodes that are gone, are saved
// as empty links; include/exclude entries of such nodes are left out. Caches
// are not saved: they are built again by the next evaluation.
#pragma once

#include <string>

#include "hostimpl/scene_file_limits.h"
#include "hostsdk/hostsdk.h"

namespace hostctl {

using hostimpl::kSceneFileVersion;
// Files of the first version, whose materials have no channels, still load.
using hostimpl::kSceneFileVersionWithoutChannels;
// Files of the second version, without the document's settings, still load.
using hostimpl::kSceneFileVersionWithoutSettings;
// Deeper object hierarchies and container nestings are not stored: saving
// them fails, and a file that claims them is refused.
using hostimpl::kMaxSceneObjectDepth;
using hostimpl::kMaxSceneContainerDepth;

// Writes doc into hf; false with *error set (when given) when some value
// cannot be stored, a plug-in's Write answers FALSE, or the stream fails.
bool WriteDocument(BaseDocument* doc, HyperFile* hf, std::string* error);
// Reads a document from hf: a new document in no list, owned by the caller
// (free it with BaseDocument::Free); null with *error set when the stream is
// not a scene file, is truncated or corrupted (points, tangents and matrices
// that are not finite numbers count as corrupted), names a type that is
// neither a host type nor a registered plug-in, or a plug-in's Read fails.
// When an allocation failed on the way, the error is "out of memory while
// loading the document", whatever step noticed it.
BaseDocument* ReadDocument(HyperFile* hf, std::string* error);

// The same through a file. LoadDocument reads only a regular file: a
// directory, FIFO, device or socket is refused without reading it. It reads
// the file as the document needs it and never holds it whole; a file that
// cannot be read on the way fails the load with "the file could not be read
// or written". Saving
// replaces the file as a whole (through a symbolic link: the file it leads
// to): a save that fails leaves the file as it was (see FileFailures::replace
// in files.h), and a name that stands for anything but a regular file or a
// link to one is refused. Its *error is the line naming the file and why
// (NotWritten, files.h).
bool SaveDocument(BaseDocument* doc, const Filename& name, std::string* error);
BaseDocument* LoadDocument(const Filename& name, std::string* error);

}  // namespace hostctl
