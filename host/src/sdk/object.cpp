// BaseObject: matrices, switches, tags, children and dependence lists.
#include <cmath>

#include "scene_internal.h"

// The object owns its tag list, which takes only tag nodes.
BaseObject::BaseObject(LONG type, LONG info)
    : BaseList2D(type, HostNodeKind::Object, info),
      tags_(this, HostNodeKind::Tag) {}

// The contour and deform cache belong to the object and die with it; Destroy returns at once on
// null.
BaseObject::~BaseObject() {
  if (contour_) HostNodeAccess::Destroy(contour_);
  HostNodeAccess::Destroy(deform_cache_);
}

// Siblings are a loop and the climb is explicit: no recursion at any depth.
BaseObject* NextInTree(BaseObject* op, const BaseObject* root, bool descend) {
  // One step of a depth-first walk: go down when asked and possible, else climb until a next
  // sibling exists. descend false skips op's subtree, the climb never rises past root, and the
  // result is null once the walk under root is done.
  if (descend && op->GetDown()) return op->GetDown();
  while (op && op != root && !op->GetNext()) op = op->GetUp();
  return (op && op != root) ? op->GetNext() : nullptr;
}

BaseObject* BaseObject::Alloc(LONG type) {
  return static_cast<BaseObject*>(HostNodeAccess::NewHostNode(type, HostNodeKind::Object));
}

void BaseObject::Free(BaseObject*& op) { HostNodeAccess::Free(op); }

// Every change of the matrix drops the cached place and marks the matrix dirty.
void BaseObject::SetMl(const LMatrix& m) {
  ml_ = m;
  ForgetPlace();
  SetDirty(DIRTYFLAGS_MATRIX);
}

// The global matrix is turned into a local one through the parent's global matrix; without a
// parent, GetUpMg gives a default LMatrix.
void BaseObject::SetMg(const LMatrix& m) { SetMl(!GetUpMg() * m); }

Real* BaseObject::PositionComponent(const DescID& id) {
  // Only one-level ids for the three relative position components map onto ml_; anything else
  // gives null and goes to the base class.
  if (id.GetDepth() != 1) return nullptr;
  switch (id[0].id) {
    case BASEOBJECT_REL_POSITION_X:
      return &ml_.off.x;
    case BASEOBJECT_REL_POSITION_Y:
      return &ml_.off.y;
    case BASEOBJECT_REL_POSITION_Z:
      return &ml_.off.z;
    default:
      return nullptr;
  }
}

Bool BaseObject::GetParameterData(const DescID& id, GeData& t_data) {
  const Real* component = PositionComponent(id);
  if (!component) return BaseList2D::GetParameterData(id, t_data);
  t_data = GeData(*component);
  return TRUE;
}

// A position that is no finite number is refused: it would make the matrix unusable.
Bool BaseObject::SetParameterData(const DescID& id, const GeData& t_data) {
  Real* component = PositionComponent(id);
  if (!component) return BaseList2D::SetParameterData(id, t_data);
  // Non-real data is refused as well, and a refused value leaves the matrix unchanged.
  if (t_data.GetType() != DA_REAL || !std::isfinite(t_data.GetReal())) return FALSE;
  *component = t_data.GetReal();
  ForgetPlace();
  SetDirty(DIRTYFLAGS_MATRIX);
  return TRUE;
}

void BaseObject::SetDeformMode(Bool on) {
  // Any true value is stored as TRUE, so switching to the state already held marks nothing dirty.
  const Bool value = on ? TRUE : FALSE;
  if (value == enabled_) return;
  enabled_ = value;
  SetDirty(DIRTYFLAGS_DATA);
}

LMatrix BaseObject::GetUpMg() const {
  const BaseObject* up = GetUp();
  return up ? up->GetMg() : LMatrix();
}

void BaseObject::SetEditorMode(LONG mode) {
  // Modes outside MODE_ON..MODE_UNDEF are ignored, and the old mode stays.
  if (mode >= MODE_ON && mode <= MODE_UNDEF) editor_mode_ = mode;
}

void BaseObject::SetRenderMode(LONG mode) {
  if (mode >= MODE_ON && mode <= MODE_UNDEF) render_mode_ = mode;
}

BaseTag* BaseObject::GetFirstTag() const { return static_cast<BaseTag*>(tags_.GetFirst()); }

BaseTag* BaseObject::GetTag(LONG type, LONG nr) const {
  for (BaseTag* t = GetFirstTag(); t; t = t->GetNext()) {
    // nr counts matches of type from 0: nr 1 gives the second tag of that type.
    if (t->GetType() == type && nr-- == 0) return t;
  }
  return nullptr;
}

// A null tag is counted and ignored, and a tag given as its own predecessor is left alone. A
// predecessor on another object, or none, puts the tag first in this object's list.
void BaseObject::InsertTag(BaseTag* tp, BaseTag* pred) {
  if (!tp) {
    CountNullTagInsertion();
    return;
  }
  if (tp == pred) return;
  if (pred && pred->GetObject() == this) {
    tp->InsertAfter(pred);
  } else {
    tags_.InsertFirst(tp);
  }
}

BaseTag* BaseObject::MakeTag(LONG type, BaseTag* pred) {
  BaseTag* tag = BaseTag::Alloc(type);
  if (tag) InsertTag(tag, pred);
  return tag;
}

VariableTag* BaseObject::MakeVariableTag(LONG type, LONG count, BaseTag* pred) {
  VariableTag* tag = VariableTag::Alloc(type, count);
  if (tag) InsertTag(tag, pred);
  return tag;
}

void BaseObject::KillTag(LONG type, LONG nr) {
  BaseTag* tag = GetTag(type, nr);
  BaseTag::Free(tag);
}

Bool BaseObject::SetPhong(Bool on, Bool anglelimit, Real angle) {
  // Off removes phong tags one by one until none is left. On reuses the first phong tag, or makes
  // one, and writes the angle settings into it.
  if (!on) {
    while (GetTag(HOST_TAG_PHONG)) KillTag(HOST_TAG_PHONG);
    return TRUE;
  }
  BaseTag* phong = GetTag(HOST_TAG_PHONG);
  if (!phong) phong = MakeTag(HOST_TAG_PHONG);
  if (!phong) return FALSE;
  BaseContainer* bc = phong->GetDataInstance();
  bc->SetBool(PHONGTAG_PHONG_ANGLELIMIT, anglelimit);
  bc->SetReal(PHONGTAG_PHONG_ANGLE, angle);
  return TRUE;
}

namespace {
// -1 accepts either, 0 only without the property, 1 only with it.
bool Passes(LONG filter, bool has) { return filter < 0 || (filter != 0) == has; }
}  // namespace

// Each filter is -1, 0 or 1 as in Passes: visible 1 copies only tags with TAG_VISIBLE. Copies are
// appended after dest's last tag in source order. A tag that cannot be cloned is skipped, the rest
// are still copied, and the result is FALSE.
Bool BaseObject::CopyTagsTo(BaseObject* dest, LONG visible, LONG variable, LONG hierarchical,
                            AliasTrans* trans) const {
  if (!dest) return FALSE;
  Bool ok = TRUE;
  BaseTag* last = static_cast<BaseTag*>(dest->tags_.GetLast());
  for (const BaseTag* t = GetFirstTag(); t; t = t->GetNext()) {
    const LONG info = t->GetInfo();
    if (!Passes(visible, info & TAG_VISIBLE) || !Passes(hierarchical, info & TAG_HIERARCHICAL) ||
        !Passes(variable, dynamic_cast<const VariableTag*>(t) != nullptr)) {
      continue;
    }
    BaseTag* copy = t->GetClone(COPYFLAGS_0, trans);
    if (!copy) {
      ok = FALSE;
      continue;
    }
    if (last) {
      copy->InsertAfter(last);
    } else {
      dest->tags_.InsertFirst(copy);
    }
    last = copy;
  }
  return ok;
}

// Copies the matrix, deform switch and modes, then replaces dst's tags and children wholesale: the
// old ones are freed before the source's are copied.
Bool BaseObject::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  if (!BaseList2D::CopyDataTo(dst, flags, trans)) return FALSE;
  auto& d = static_cast<BaseObject&>(dst);
  d.ml_ = ml_;
  d.ForgetPlace();
  d.enabled_ = enabled_;
  d.editor_mode_ = editor_mode_;
  d.render_mode_ = render_mode_;
  d.SetDirty(DIRTYFLAGS_MATRIX | DIRTYFLAGS_DATA);
  d.tags_.FlushAll();
  if (!CopyTagsTo(&d, -1, -1, -1, &trans)) return FALSE;
  while (BaseObject* child = d.GetDown()) Free(child);
  // With COPYFLAGS_NO_HIERARCHY, dst ends with no children at all, since its old ones were freed
  // above.
  if (flags & COPYFLAGS_NO_HIERARCHY) return TRUE;
  // Recursion follows the depth of the tree only; siblings are a loop.
  for (const BaseObject* c = GetDown(); c; c = c->GetNext()) {
    // Children share the caller's translator, so links between them are re-pointed together.
    BaseObject* copy = c->GetClone(flags, &trans);
    // A failed child gives FALSE, leaving the children copied so far under d.
    if (!copy) return FALSE;
    copy->InsertUnderLast(&d);
  }
  return TRUE;
}
