// Execution passes: how a document is evaluated.
//
// BaseDocument::ExecutePasses evaluates one document in one call, on the
// caller's thread, in three steps:
//   1. animation: every track of the document, its materials, objects and
//      tags sets its parameter to the track's value at the document's time
//      (one-level parameters only; a LONG parameter takes the value truncated
//      towards zero); a parameter that already holds the value is left alone.
//   2. expressions: every plug-in object registered with
//      OBJECT_CALL_ADDEXECUTION and every plug-in tag is asked to join
//      (AddToExecution, which calls PriorityList::Add once per priority it
//      wants). Then Execute is called once per joined priority, in ascending
//      priority; equal priorities keep the order in which they were added,
//      and objects are asked in tree order, each object before its tags.
//   3. caches: the objects are walked in tree order. Every plug-in generator
//      (OBJECT_GENERATOR, or a spline plug-in without it) gets CheckDirty
//      (when its registration carries that callback), then GetVirtualObjects
//      (or GetContour for a spline plug-in without GetVirtualObjects); the
//      answer becomes the object's cache. Generators inside a new cache are
//      evaluated in turn, up to kMaxCacheNesting caches deep. An object that a
//      generator has marked as consumed (BaseObject::TouchDependenceList,
//      BaseObject::GetHierarchyClone) is skipped with everything below it.
// Execute receives the flags handed to ExecutePasses.
#pragma once

#include <vector>

#include "hostsdk/hs_nodedata.h"

// Generators nested in caches deeper than this are not evaluated.
inline constexpr LONG kMaxCacheNesting = 16;

// The priorities nodes ask to be executed at during one pass.
class PriorityList {
 public:
  struct Entry {
    GeListNode* node;
    LONG priority;
    EXECUTIONFLAGS flags;
  };

  // Asks for one Execute call of `node` (an object or a tag) at `priority`.
  // flags are kept with the entry; the host does not read them.
  void Add(GeListNode* node, LONG priority, EXECUTIONFLAGS flags);
  // What was added, in the order of the calls.
  const std::vector<Entry>& GetEntries() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};
