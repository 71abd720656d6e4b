// Objects of the scene graph and the host's own object and tag types.
#pragma once

#include <vector>

#include "hostsdk/hs_link.h"
#include "hostsdk/hs_node.h"

class BaseTag;
class VariableTag;
class HierarchyHelp;  // the host's evaluation context; opaque, may be null
struct ObjectEvalState;  // the host's evaluation records of one object

// Host object types (the host's own type numbers).
enum : LONG {
  HOST_OBJECT_POLYGON = 5100,
  HOST_OBJECT_SPLINE = 5101,
  HOST_OBJECT_LIGHT = 5102,
  HOST_OBJECT_PLAIN = 5107,      // an object of the host's own with no data or output of its own
  HOST_OBJECT_INSTANCE = 5126,   // its link is parameter INSTANCEOBJECT_LINK
  HOST_OBJECT_NULL = 5140,
  HOST_OBJECT_SELECTION = 5190,  // its list is parameter SELECTIONOBJECT_LIST
  // Not a type of its own: IsInstanceOf answers it for every object with
  // points of its own (PointObject: polygon objects and splines).
  HOST_OBJECT_POINT = 5156,
};

// Host tag types.
enum : LONG {
  HOST_TAG_POINT = 5600,    // variable tag: one LVector per point
  HOST_TAG_PHONG = 5612,    // phong shading; parameters PHONGTAG_*
  HOST_TAG_TEXTURE = 5616,  // TextureTag
  HOST_TAG_TANGENT = 5617,  // variable tag: a Tangent per point
  HOST_TAG_UVW = 5671,      // variable tag: a UVWStruct per polygon
  HOST_TAG_SEGMENT = 5672,  // variable tag: a Segment per spline segment
  HOST_TAG_LINE_POSITION = 5680,  // variable tag: a LinePosition per line point
};

// Parameters of the phong tag.
enum : LONG {
  PHONGTAG_PHONG_ANGLELIMIT = 1000,  // Bool: smooth only below the angle
  PHONGTAG_PHONG_ANGLE = 1001,       // Real, radians
};

// Parameters of every object: the position relative to its parent (the
// offset of the local matrix), one Real per axis, so that tracks animate it.
// They live in the matrix, not in the parameter container.
enum : LONG {
  BASEOBJECT_REL_POSITION_X = 903001,
  BASEOBJECT_REL_POSITION_Y = 903002,
  BASEOBJECT_REL_POSITION_Z = 903003,
};

// Parameters of host objects.
enum : LONG {
  INSTANCEOBJECT_LINK = 1001,
  SELECTIONOBJECT_LIST = 1000,  // an InExcludeData
  INSTANCEOBJECT_RENDERINSTANCE = 1002,  // Bool: the instance is rendered as a render instance
};

// Dirty flags: what changed on an object. The host marks DIRTYFLAGS_MATRIX
// when the local matrix is set (SetMl, SetMg), DIRTYFLAGS_DATA when
// SetParameter stores a value or the enable switch changes, and
// DIRTYFLAGS_CACHE when the object gets a new cache or loses its cache.
// Other bits may be marked too; they carry no meaning for the host.
enum : LONG {
  DIRTYFLAGS_MATRIX = 0x2,
  DIRTYFLAGS_DATA = 0x4,
  DIRTYFLAGS_SELECT = 0x8,  // a selection of the object changed; only modules mark it
  DIRTYFLAGS_CACHE = 0x10,
};

// Editor and render visibility.
enum : LONG {
  MODE_ON = 0,
  MODE_OFF = 1,
  MODE_UNDEF = 2,  // follows the parent
};

class BaseObject : public BaseList2D {
 public:
  // A new object of a host type or registered object plug-in, in no document;
  // null for an unknown type, a plug-in without allocator, node data whose
  // Init answers FALSE, or when the host cannot make it. A plug-in object's
  // info flags (OBJECT_ISSPLINE, ...) are those it was registered with.
  static BaseObject* Alloc(LONG type);
  // Takes the object out of its place and frees it with its children and
  // tags; op becomes null. Null is harmless.
  static void Free(BaseObject*& op);

  BaseObject* GetNext() const { return static_cast<BaseObject*>(GeListNode::GetNext()); }
  BaseObject* GetPred() const { return static_cast<BaseObject*>(GeListNode::GetPred()); }
  BaseObject* GetUp() const { return static_cast<BaseObject*>(GeListNode::GetUp()); }
  BaseObject* GetDown() const { return static_cast<BaseObject*>(GeListNode::GetDown()); }
  BaseObject* GetDownLast() const { return static_cast<BaseObject*>(GeListNode::GetDownLast()); }
  BaseObject* GetClone(COPYFLAGS flags, AliasTrans* trans) const {
    return static_cast<BaseObject*>(HostAtom::GetClone(flags, trans));
  }

  // Matrices: global = the parent's global matrix times the local one. Moving
  // an object to another parent keeps its local matrix. The global matrix
  // (like the document, GeListNode::GetDocument) is worked out once and kept
  // until a local matrix or a parent link above the object changes, so asking
  // every object of a deep tree costs one step per object. The scene is read
  // and changed by one thread at a time.
  LMatrix GetMl() const { return ml_; }
  void SetMl(const LMatrix& m);
  LMatrix GetMg() const;
  // Stores the local matrix that gives this global matrix under the parent.
  void SetMg(const LMatrix& m);
  // The parent's global matrix; the identity at the top level.
  LMatrix GetUpMg() const;

  // The enable switch: TRUE when the object is switched on.
  Bool GetDeformMode() const { return enabled_; }
  void SetDeformMode(Bool on);
  // MODE_ON, MODE_OFF or MODE_UNDEF; other values are refused.
  LONG GetEditorMode() const { return editor_mode_; }
  void SetEditorMode(LONG mode);
  LONG GetRenderMode() const { return render_mode_; }
  void SetRenderMode(LONG mode);

  BaseTag* GetFirstTag() const;
  // The nr-th tag (from 0) of that type, null when there is none.
  BaseTag* GetTag(LONG type, LONG nr = 0) const;
  // Inserts after pred, or as the first tag when pred is null or not a tag of
  // this object. A null tp inserts nothing.
  void InsertTag(BaseTag* tp, BaseTag* pred = nullptr);
  // A new tag of that type inserted after pred (first when null); null when it
  // cannot be made.
  BaseTag* MakeTag(LONG type, BaseTag* pred = nullptr);
  VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);
  // Frees the nr-th tag of that type, if there is one.
  void KillTag(LONG type, LONG nr = 0);
  // Phong shading: on makes the object's phong tag (or updates the one it has)
  // with the angle limit and the angle in radians; off removes it. FALSE when
  // the tag cannot be made.
  Bool SetPhong(Bool on, Bool anglelimit, Real angle);
  // Appends clones of this object's tags to dest in tag order. Each filter is
  // -1 (any), 0 (only tags without the property) or 1 (only tags with it):
  // visible (the type's visible flag), variable (a VariableTag), hierarchical.
  // FALSE when dest is null or a clone cannot be made (the others are copied).
  Bool CopyTagsTo(BaseObject* dest, LONG visible, LONG variable, LONG hierarchical,
                  AliasTrans* trans) const;

  // --- Dirty marks ---
  // Marks the object changed in every bit of flags.
  void SetDirty(LONG flags);
  // TRUE when the object was marked in a bit of flags since the host last
  // asked it for its cache (GetVirtualObjects or GetContour).
  Bool IsDirty(LONG flags) const;
  // How often the object was marked in the bits of flags, summed over the
  // bits; it only grows.
  ULONG GetDirty(LONG flags) const;

  // --- Cache ---
  // The output the host kept from the object's last GetVirtualObjects (or
  // GetContour); null when there is none. The cache belongs to the object
  // and reports the object's document. hh may be null.
  BaseObject* GetCache(HierarchyHelp* hh = nullptr) const;
  // TRUE when the object has no cache, or was marked DIRTYFLAGS_CACHE since
  // the host last asked it for its cache.
  Bool CheckCache(HierarchyHelp* hh);

  // --- Dependence lists: the objects a generator's output is built from ---
  // NewDependenceList starts an empty list; AddDependence appends an object
  // (null is ignored). When the host keeps a new cache of the generator it
  // records the list as it stands, with every listed object's dirty count
  // (GetDirty of DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA | DIRTYFLAGS_CACHE).
  void NewDependenceList();
  void AddDependence(HierarchyHelp* hh, BaseObject* op);
  // TRUE when the list built since the last NewDependenceList differs from
  // the one recorded with the cache: another length, another object at some
  // place, an object that is gone, or an object marked dirty since; also TRUE
  // when nothing is recorded. FALSE when they agree: the cache still holds.
  Bool CompareDependenceList();
  // Marks every object of the current list as consumed: the host neither
  // evaluates it (nor anything below it) on its own in the running pass nor
  // shows it.
  void TouchDependenceList();
  // A copy of op's hierarchy as evaluated, owned by the caller: a generator
  // is replaced by a copy of its cache (evaluated first when needed, and left
  // out when it has none) placed at the generator's local matrix; every other
  // object is copied with its tags and its children copied the same way. op
  // and everything below it are marked consumed. *dirty, when given, is set
  // TRUE: the copy is always new. flags are accepted for the host's
  // signature. Null for a null op or when a copy cannot be made.
  BaseObject* GetHierarchyClone(HierarchyHelp* hh, BaseObject* op, LONG flags, Bool* dirty, AliasTrans* trans);

  // The spline this object stands for: a spline answers itself; an object
  // plug-in registered as a spline (OBJECT_ISSPLINE) answers its contour,
  // made by its GetContour on the first call that gets one and owned by the
  // object; an evaluation that gives the object a new cache frees it, and the
  // next call makes the contour of the object as it is then. Every other
  // object answers null.
  SplineObject* GetRealSpline();

  // The deformed copy of the object's geometry, owned by the object; null
  // when nothing deforms it.
  BaseObject* GetDeformCache() const { return deform_cache_; }

  // The particle a particle's object in an emitter's cache stands for; the
  // same number while the particle lives. 0 for every other object.
  LONG GetUniqueIP() const { return unique_ip_; }

 protected:
  BaseObject(LONG type, LONG info);
  ~BaseObject() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;
  Bool GetParameterData(const DescID& id, GeData& t_data) override;
  Bool SetParameterData(const DescID& id, const GeData& t_data) override;

 private:
  friend struct HostNodeAccess;
  // The component of the local offset a position parameter stands for; null
  // for any other parameter.
  Real* PositionComponent(const DescID& id);
  // The local matrix or the parent of this object changed: the places kept
  // of it and of everything below it no longer hold.
  void ForgetPlace();
  // Works out the global matrix and the top of the tree unless they are kept.
  void KeepPlace() const;
  LMatrix ml_;
  // The global matrix and the top of the tree as last worked out, valid
  // while place_generation_ is the host's current place generation (0: none
  // kept).
  mutable LMatrix mg_;
  mutable const BaseObject* top_ = nullptr;
  mutable std::uint64_t place_generation_ = 0;
  // Set while KeepPlace works its way back down from the nearest kept
  // ancestor: the child it came up from.
  mutable const BaseObject* walk_child_ = nullptr;
  Bool enabled_ = TRUE;
  LONG editor_mode_ = MODE_UNDEF;
  LONG render_mode_ = MODE_UNDEF;
  GeListHead tags_;
  std::unique_ptr<GeListHead> cache_;  // made with the first cache: most objects are no generators
  SplineObject* contour_ = nullptr;  // owned; see GetRealSpline
  // How often each of the host's own flag bits was marked, and the count when
  // the cache was last asked for; every object keeps them. The evaluation
  // records (the other bits, the recorded dependences, ...) are made when
  // first needed: most objects are outputs that never get them.
  static constexpr int kInlineDirtyBits = 5;
  ULONG dirty_marks_[kInlineDirtyBits] = {};
  ULONG dirty_seen_[kInlineDirtyBits] = {};
  std::unique_ptr<ObjectEvalState> eval_;
  // The evaluation pass that last took this object into a generator's output
  // (-1: none): inputs are marked every pass, so they keep it themselves
  // instead of an evaluation record each.
  std::int64_t consumed_pass_ = -1;
  BaseObject* deform_cache_ = nullptr;  // owned; see GetDeformCache
  LONG unique_ip_ = 0;
};

// Tells the host, from inside a generator's build (GetVirtualObjects and
// what it calls), that the build gave up because what it would make passes a
// limit; `limit` names it in a few words ("its point count would pass
// 2147483647"). The host reports the evaluation as failed for it, naming the
// generator and the limit, whatever the build answers; a generator that
// simply has nothing to make says nothing. Outside a build it does nothing.
void GeBuildPassedLimit(const String& limit);
