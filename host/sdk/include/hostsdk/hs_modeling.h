// Modeling commands: the host bakes, converts or rebuilds objects on request.
//
// SendModelingCommand runs synchronously on the caller's thread. Its result
// objects come in an AtomArray that the host puts into the request's `result`
// (a new array when `result` is null, else the caller's array, appended to).
// The caller owns the array and every object in it: the objects are in no
// document, and AtomArray::Free frees the array only, never its objects.
#pragma once

#include <vector>

#include "hostsdk/hs_document.h"

enum : LONG {
  // Splits every quadrangle of a polygon object into two triangles; the
  // result is a new polygon object. Only polygon objects are accepted.
  MCOMMAND_TRIANGULATE = 221,
  // The object as it currently stands, baked into plain objects: an object
  // with deformed geometry gives a copy of that; a spline a copy of itself;
  // an object registered as a spline a spline copy of its contour; any other
  // generator a copy of its cache (it is evaluated first when it has none,
  // and bakes to nothing when it builds nothing; asked from inside builds
  // already nested kMaxCacheNesting deep, the command fails); an instance a
  // copy of what it finally refers to, placed where the instance is (an empty
  // null when its chain of links ends nowhere, runs round in a circle or is
  // longer than a scene file can nest objects); any other object a copy of
  // itself with the baked states of its children under it. Tags come along;
  // links inside the result point into it.
  MCOMMAND_CURRENTSTATETOOBJECT = 245,
};

// Settings of MCOMMAND_CURRENTSTATETOOBJECT: accepted; the stand-in bakes
// the same either way.
enum : LONG { MDATA_CURRENTSTATETOOBJECT_OPTION = 2141 };

// An ordered list of nodes that does not own them.
class AtomArray {
 public:
  // Null when the host cannot make one.
  static AtomArray* Alloc();
  // Frees the array (never the nodes in it); arr becomes null.
  static void Free(AtomArray*& arr);

  LONG GetCount() const { return static_cast<LONG>(atoms_.size()); }
  // Null outside 0..GetCount()-1.
  HostAtom* GetIndex(LONG i) const;
  // The node the array's maker marked as its main result: the first one
  // appended, null for an empty array.
  HostAtom* GetPreferred() const { return atoms_.empty() ? nullptr : atoms_.front(); }
  // FALSE for null or when memory runs out.
  Bool Append(HostAtom* atom);

  AtomArray(const AtomArray&) = delete;
  AtomArray& operator=(const AtomArray&) = delete;

 private:
  AtomArray() = default;
  ~AtomArray() = default;
  std::vector<HostAtom*> atoms_;
};

struct ModelingCommandData {
  BaseDocument* doc = nullptr;  // the document the object is evaluated in; may be null
  BaseObject* op = nullptr;     // the object to work on
  BaseContainer* bc = nullptr;  // settings; may be null
  LONG mode = 0;
  LONG flags = 0;
  AtomArray* result = nullptr;  // see the top of this header
};

// TRUE when the command ran and delivered its result objects; FALSE for an
// unknown command, an object the command does not accept, or when the host
// runs out of memory (nothing is then added to `result`).
Bool SendModelingCommand(LONG command, ModelingCommandData& data);
