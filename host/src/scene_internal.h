// The host's own view of the scene graph: its type table, node creation and
// destruction, counters and failure injection. Never seen by modules.
#pragma once

#include <vector>

#include "hostsdk/hostsdk.h"

// What a link holds on to: the node, until the node dies.
struct LinkAnchor {
  BaseList2D* node;
};

// The C++ class a host type is built as.
enum class NodeClass { Object, Tag, VariableTag, TextureTag, Material };

// One row of the host's type table: every host type is data, not a class.
struct HostTypeRow {
  LONG type;
  NodeClass cls;
  const char* name;
  LONG info;
  LONG record_size;                    // variable tags: bytes per record
  void (*defaults)(BaseContainer& bc);  // parameters a new node starts with; may be null
};
// Null for a type the host does not know.
const HostTypeRow* FindHostType(LONG type);

// --- Counters and failure injection (implemented with the host controls) ---
void CountNodeBorn(LONG type);
void CountNodeDied(LONG type);
// TRUE when an injected failure hits this scene-graph allocation.
bool SceneAllocationRefused();

struct HostNodeAccess {
  // A new node of a host type (from the type table), or null.
  static HostAtom* NewHostNode(LONG type, HostNodeKind kind);
  static BaseDocument* NewDocument();
  static CTrack* NewTrack(const DescID& id);
  // An empty node of the same type and class as `like`, or null.
  static HostAtom* NewSameKind(const HostAtom& like);
  // Takes the node out of its place and frees it with everything below it,
  // children before their parents, without recursing along siblings.
  static void Destroy(GeListNode* node);
  // Destroy, then clear the caller's pointer: every class's Free.
  template <typename Node>
  static void Free(Node*& node) {
    Destroy(node);
    node = nullptr;
  }

  static AliasTrans* NewAliasTrans();
  static void Record(AliasTrans& trans, const BaseList2D& original, const BaseList2D& copy);
  static Bool CopyData(const HostAtom& src, HostAtom& dst, LONG flags, AliasTrans& trans) {
    return src.CopyDataTo(dst, flags, trans);
  }
  static const std::vector<BaseLink>& Dependences(const BaseObject& op) { return op.dependences_; }
  static GeListHead& DocumentList();
  static BaseDocument*& ActiveDocument();
};
