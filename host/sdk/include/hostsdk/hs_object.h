// Objects of the scene graph and the host's own object and tag types.
#pragma once

#include <vector>

#include "hostsdk/hs_link.h"
#include "hostsdk/hs_node.h"

class BaseTag;
class VariableTag;
class HierarchyHelp;  // the host's evaluation context; opaque, may be null

// Host object types (the host's own type numbers).
enum : LONG {
  HOST_OBJECT_POLYGON = 5100,
  HOST_OBJECT_SPLINE = 5101,
  HOST_OBJECT_LIGHT = 5102,
  HOST_OBJECT_INSTANCE = 5126,   // its link is parameter INSTANCEOBJECT_LINK
  HOST_OBJECT_NULL = 5140,
  HOST_OBJECT_SELECTION = 5190,  // its list is parameter SELECTIONOBJECT_LIST
};

// Host tag types.
enum : LONG {
  HOST_TAG_POINT = 5600,    // variable tag: one LVector per point
  HOST_TAG_TEXTURE = 5616,  // TextureTag
  HOST_TAG_TANGENT = 5617,  // variable tag: a Tangent per point
  HOST_TAG_UVW = 5671,      // variable tag: a UVWStruct per polygon
  HOST_TAG_SEGMENT = 5672,  // variable tag: a Segment per spline segment
};

// Parameters of host objects.
enum : LONG {
  INSTANCEOBJECT_LINK = 1001,
  SELECTIONOBJECT_LIST = 1000,  // an InExcludeData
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
  // an object to another parent keeps its local matrix.
  LMatrix GetMl() const { return ml_; }
  void SetMl(const LMatrix& m) { ml_ = m; }
  LMatrix GetMg() const;
  // Stores the local matrix that gives this global matrix under the parent.
  void SetMg(const LMatrix& m);
  // The parent's global matrix; the identity at the top level.
  LMatrix GetUpMg() const;

  // The enable switch: TRUE when the object is switched on.
  Bool GetDeformMode() const { return enabled_; }
  void SetDeformMode(Bool on) { enabled_ = on ? TRUE : FALSE; }
  // MODE_ON, MODE_OFF or MODE_UNDEF; other values are refused.
  LONG GetEditorMode() const { return editor_mode_; }
  void SetEditorMode(LONG mode);
  LONG GetRenderMode() const { return render_mode_; }
  void SetRenderMode(LONG mode);

  BaseTag* GetFirstTag() const;
  // The nr-th tag (from 0) of that type, null when there is none.
  BaseTag* GetTag(LONG type, LONG nr = 0) const;
  // Inserts after pred, or as the first tag when pred is null or not a tag of
  // this object.
  void InsertTag(BaseTag* tp, BaseTag* pred = nullptr);
  // A new tag of that type inserted after pred (first when null); null when it
  // cannot be made.
  BaseTag* MakeTag(LONG type, BaseTag* pred = nullptr);
  VariableTag* MakeVariableTag(LONG type, LONG count, BaseTag* pred = nullptr);
  // Frees the nr-th tag of that type, if there is one.
  void KillTag(LONG type, LONG nr = 0);
  // Appends clones of this object's tags to dest in tag order. Each filter is
  // -1 (any), 0 (only tags without the property) or 1 (only tags with it):
  // visible (the type's visible flag), variable (a VariableTag), hierarchical.
  // FALSE when dest is null or a clone cannot be made (the others are copied).
  Bool CopyTagsTo(BaseObject* dest, LONG visible, LONG variable, LONG hierarchical,
                  AliasTrans* trans) const;

  // The objects this generator's output depends on, recorded by the host.
  void NewDependenceList();
  void AddDependence(HierarchyHelp* hh, BaseObject* op);

  // The spline this object stands for: a spline answers itself; an object
  // plug-in registered as a spline (OBJECT_ISSPLINE) answers its contour,
  // made by its GetContour on the first call that gets one and owned by the
  // object from then on; every other object answers null.
  SplineObject* GetRealSpline();

 protected:
  BaseObject(LONG type, LONG info);
  ~BaseObject() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 private:
  friend struct HostNodeAccess;
  LMatrix ml_;
  Bool enabled_ = TRUE;
  LONG editor_mode_ = MODE_UNDEF;
  LONG render_mode_ = MODE_UNDEF;
  GeListHead tags_;
  std::vector<BaseLink> dependences_;
  SplineObject* contour_ = nullptr;  // owned; see GetRealSpline
};
