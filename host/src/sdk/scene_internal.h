// The host's own view of the scene graph: its type table, node creation and
// destruction, counters and failure injection. Never seen by modules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "hostsdk/hostsdk.h"

// What a link holds on to: the node, until the node dies.
struct LinkAnchor {
  BaseList2D* node;
};

struct NodeExtras {
  String name;
  std::unique_ptr<GeListHead> tracks;
  std::shared_ptr<LinkAnchor> anchor;
};

// The C++ class a host type is built as.
enum class NodeClass {
  Object, Spline, Line, Polygon, Tag, VariableTag, UVWTag, TextureTag, Material, SelectionTag, Emitter
};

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

// The evaluation context the host hands to GetVirtualObjects: the document
// and how many caches deep the evaluation runs.
class HierarchyHelp {
 public:
  BaseDocument* doc = nullptr;
  LONG nesting = 0;
};

// What the host keeps of one object's evaluation.
struct ObjectEvalState {
  static constexpr int kBits = 32;
  // Per flag bit above the object's own few: how often it was marked, and the
  // count when the cache was last asked for.
  ULONG marks[kBits] = {};
  ULONG seen[kBits] = {};
  struct Dependence {
    BaseLink link;
    ULONG dirty;
  };
  // The dependence list built since the last NewDependenceList.
  std::vector<BaseLink> dependences;
  // The dependence list recorded with the cache.
  std::vector<Dependence> recorded;
  bool has_recorded = false;
  std::int64_t requests = 0;  // GetVirtualObjects (or GetContour) calls
  std::int64_t rebuilds = 0;  // answers the host kept as a new cache
};

// The dirty count a dependence list records of an object.
inline constexpr LONG kDependenceDirtyFlags = DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE;

// A plug-in node's data and how the host calls it. An object plug-in's
// callbacks are the slots of its registration record (a copy: the node
// outlives later registrations); a tag plug-in's are the virtual callbacks.
// A slot left empty gives the base class's answer.
struct PluginBinding {
  NodeData* data = nullptr;
  void (*destructor)(BaseData*) = &BaseData::Destructor;
  std::optional<ObjectPluginRecord> record;

  Bool Init(GeListNode* node);
  void Free(GeListNode* node);
  Bool Message(GeListNode* node, LONG type, void* msg);
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trans);
  Bool IsInstanceOf(const GeListNode* node, LONG type) const;
  Bool GetDParameter(GeListNode* node, const DescID& id, GeData& data, DESCFLAGS_GET& flags);
  Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_SET& flags);
  // Null when the plug-in has no contour callback.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt);
  Bool Read(GeListNode* node, HyperFile* hf, LONG level);
  Bool Write(GeListNode* node, HyperFile* hf);
  Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags);
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc);

  // Execution: objects through their record, tags through TagData.
  Bool AddToExecution(GeListNode* node, PriorityList* list);
  LONG Execute(GeListNode* node, BaseDocument* doc, BaseThread* bt, LONG priority, EXECUTIONFLAGS flags);
  // An object plug-in that builds output: GetVirtualObjects, or GetContour of a spline.
  bool IsGenerator() const;
  void CheckDirty(BaseObject* op, BaseDocument* doc);
  BaseObject* BuildOutput(BaseObject* op, HierarchyHelp* hh);
  // The disk level the plug-in registered for its own data.
  LONG Level() const { return record ? record->level : registered_level; }
  LONG registered_level = 0;  // tags: the level of their registration
};

// A plug-in node the expressions ask to join the execution: every plug-in
// tag, and a plug-in object registered with OBJECT_CALL_ADDEXECUTION.
bool AskedToJoinExecution(const GeListNode& node);

// The object after op in tree order (op, its children, then its following
// siblings), staying inside root's subtree; with a null root it runs through
// op's whole list and everything below it. descend false skips op's children.
BaseObject* NextInTree(BaseObject* op, const BaseObject* root, bool descend);

// Visits every object of the document, in tree order.
template <typename Visit>
void ForEachObject(BaseDocument& doc, Visit visit) {
  for (BaseObject* op = doc.GetFirstObject(); op; op = NextInTree(op, nullptr, true)) visit(*op);
}

// --- Counters and failure injection (scene_counters.cpp; the controls read them) ---
void CountNodeBorn(LONG type);
void CountNodeDied(LONG type);
// A plug-in node's binding was made (change 1) or released (change -1).
void CountPluginBinding(const GeListNode& node, const PluginBinding& binding, int change);
void CountMessage(const HostAtom& node, LONG type);
// Counts a BaseList2D::Edit request on the node.
void CountEdit(const HostAtom& node);
// A call that handed BaseObject::InsertTag a null tag.
void CountNullTagInsertion();
// Drops what the controls recorded of a node that dies.
void ForgetNode(const HostAtom& node);
// TRUE when an injected failure hits this scene-graph allocation.
bool SceneAllocationRefused();
// How many scene-graph allocations were refused so far.
std::int64_t SceneAllocationsRefused();
// Every allocation the host refused for want of memory so far: its table's
// and its values' (the injected ones too), its scene graph's and those the
// C++ runtime refused the program. Read before and after some work, a
// difference says the work met one, whatever the step that noticed it says.
std::int64_t AllocationsRefusedForMemory();

// Keys of a track as a scene file stores them: time and value, in its order.
using TrackKeys = std::vector<std::pair<BaseTime, Real>>;

struct HostNodeAccess {
  // A new node of a host type (from the type table) or of a registered
  // plug-in of that kind, or null.
  static HostAtom* NewHostNode(LONG type, HostNodeKind kind);
  // A new plug-in node with its data, initialised; null when the plug-in is
  // unknown, of another kind, has no allocator, or its data fails.
  static HostAtom* NewPluginNode(LONG type, HostNodeKind kind);
  static PluginBinding* Plugin(const HostAtom& node) { return node.plugin_; }
  static NodeTally*& Tally(const HostAtom& node) { return node.tally_; }
  // The list a node sits in at the top level, null below the top or alone.
  static const GeListHead* Head(const GeListNode& node) { return node.head_; }
  static const GeListHead* ObjectList(const BaseDocument& doc) { return &doc.objects_; }
  static std::int64_t& TimesApart(BaseTag& tag) { return tag.times_apart_; }
  static std::int64_t TimesApart(const BaseTag& tag) { return tag.times_apart_; }
  static std::int64_t& TimesOwed(BaseDocument& doc) { return doc.times_owed_; }
  static std::int64_t TimesOwed(const BaseDocument& doc) { return doc.times_owed_; }
  // Lets the plug-in free its node data (Free, then its destructor).
  static void ReleasePlugin(GeListNode& node);
  static BaseDocument* NewDocument();
  static CTrack* NewTrack(const DescID& id);
  // An empty node of the same type and class as `like`, or null.
  static HostAtom* NewSameKind(const HostAtom& like);
  // Takes the node out of its place and frees it with everything below it,
  // children before their parents, without recursing along siblings.
  static void Destroy(GeListNode* node);
  // The node was linked into a place or taken out of one: an object's kept
  // place no longer holds (kept_place.cpp).
  static void PlaceChanged(GeListNode& node);
  // The node at the top of node's tree (node itself at the top level); an
  // object's is kept with its place.
  static const GeListNode& TopOfTree(const GeListNode& node);
  // Room in bc for `count` entries in all and their index (container.cpp);
  // without the memory bc stays as it is.
  static void ReserveEntries(BaseContainer& bc, std::size_t count);
  // Gives the track the keys, in their order, as SetKey would one after the
  // other, at the cost of a sort whatever their order (track.cpp).
  static void SetKeys(CTrack& track, const TrackKeys& keys);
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
  static const std::vector<BaseLink>& Dependences(const BaseObject& op) { return EvalRead(op).dependences; }
  // The object's evaluation records, made on the first call.
  static ObjectEvalState& Eval(BaseObject& op);
  // The records to read: an object without any reads as one never evaluated.
  static const ObjectEvalState& EvalRead(const BaseObject& op);
  // The pass that last took op into a generator's output; -1 for none.
  static std::int64_t& ConsumedPass(BaseObject& op) { return op.consumed_pass_; }
  static std::int64_t ConsumedPassRead(const BaseObject& op) { return op.consumed_pass_; }
  static ULONG& DirtyMarks(BaseObject& op, int bit);
  static ULONG DirtyMarksRead(const BaseObject& op, int bit);
  static ULONG DirtySeenRead(const BaseObject& op, int bit);
  // Every bit's count becomes the one seen when the cache was asked for.
  static void RememberDirtySeen(BaseObject& op);
  static GeListHead& Cache(BaseObject& op) {
    if (!op.cache_) op.cache_.reset(new GeListHead(&op, HostNodeKind::Object));
    return *op.cache_;
  }
  static GeListHead& DocumentList();
  static BaseObject*& DeformCache(BaseObject& op) { return op.deform_cache_; }
  static SplineObject*& Contour(BaseObject& op) { return op.contour_; }
  static BaseDocument*& ActiveDocument();
  static LONG& UniqueIP(BaseObject& op) { return op.unique_ip_; }
  static std::vector<std::unique_ptr<BaseSceneHook>>& SceneHooks(BaseDocument& doc) { return doc.scene_hooks_; }
};

// --- Particles and scene hooks (particles.cpp, scene_hooks.cpp) ---
// Rebuilds the cache of every emitter of the document for its time.
void EmitParticles(BaseDocument& doc);
// Makes the document's missing hooks, then calls every FreeSceneHook.
void RunFreeSceneHooks(BaseDocument& doc);

// --- The particle system (tide_particles.cpp) ---
// A particle source's answer to MSG_TIDE_GROUPS.
Bool AnswerTideGroups(HostAtom& node, void* data);
namespace hostimpl {
// The library's record, or null while it is switched off.
HostLibrary* TideLibraryRecord(LONG* record_size);
// The frame of time t kept within the document's frames (hostctl/scene.h).
LONG DocumentFrame(const BaseDocument& doc, const BaseTime& t);
}  // namespace hostimpl
