// HostAtom and GeListNode: type, messages, cloning, and the tree links.
#include "document_messages.h"
#include "scene_internal.h"

// --- HostAtom ---

HostAtom::HostAtom(LONG type, HostNodeKind kind, LONG info) : type_(type), kind_(kind), info_(info) {
  // Each construction is counted by type, and the destructor counts the matching death.
  CountNodeBorn(type_);
}

HostAtom::~HostAtom() {
  // The dying node is announced and forgotten before its death is counted.
  hostimpl::NoteDyingNode(*this);
  ForgetNode(*this);
  CountNodeDied(type_);
}

// Matches its own type exactly, the base object and base tag ids by kind, and the point object id
// by any PointObject. Other types go to the plug-in; without a plug-in the answer is FALSE.
Bool HostAtom::IsInstanceOf(LONG type) const {
  if (type == type_) return TRUE;
  if (type == HOST_BASE_OBJECT) return kind_ == HostNodeKind::Object;
  if (type == HOST_BASE_TAG) return kind_ == HostNodeKind::Tag;
  if (type == HOST_OBJECT_POINT) return dynamic_cast<const PointObject*>(this) ? TRUE : FALSE;
  return plugin_ ? plugin_->IsInstanceOf(static_cast<const GeListNode*>(this), type) : FALSE;
}

// Every message is counted. A tide source answers MSG_TIDE_GROUPS itself, and a node without a
// plug-in answers TRUE to everything else.
Bool HostAtom::Message(LONG type, void* data) {
  CountMessage(*this, type);
  if (type_ == HOST_OBJECT_TIDE_SOURCE && type == MSG_TIDE_GROUPS) return AnswerTideGroups(*this, data);
  return plugin_ ? plugin_->Message(static_cast<GeListNode*>(this), type, data) : TRUE;
}

HostAtom* HostAtom::GetClone(COPYFLAGS flags, AliasTrans* trans) const {
  // Without a translator the copy's own links are still re-pointed into the
  // copy, so a cloned hierarchy never refers back into the original.
  AliasTrans* own = trans ? nullptr : HostNodeAccess::NewAliasTrans();
  AliasTrans* use = trans ? trans : own;
  // When no translator can be made, no copy is attempted and the result is null.
  if (!use) return nullptr;
  HostAtom* copy = HostNodeAccess::NewSameKind(*this);
  // A copy that fails part way is destroyed whole, so a partial clone is never returned.
  if (copy && !CopyTo(copy, flags, use)) {
    HostNodeAccess::Destroy(static_cast<GeListNode*>(copy));
    copy = nullptr;
  }
  // Links are translated only after the whole copy exists, and only through a translator made
  // here; a caller's translator is left for the caller to translate.
  if (copy && own) own->Translate(TRUE);
  AliasTrans::Free(own);
  return copy;
}

Bool HostAtom::CopyTo(HostAtom* dst, COPYFLAGS flags, AliasTrans* trans) const {
  // Refuses a missing target, the node itself, or a target of another type or kind. A translator
  // made here is translated and freed here; a given one is left to the caller.
  if (!dst || dst == this || dst->type_ != type_ || dst->kind_ != kind_) return FALSE;
  AliasTrans* own = trans ? nullptr : HostNodeAccess::NewAliasTrans();
  AliasTrans* use = trans ? trans : own;
  Bool ok = use ? CopyDataTo(*dst, flags, *use) : FALSE;
  if (ok && own) own->Translate(TRUE);
  AliasTrans::Free(own);
  return ok;
}

// The plug-in's answer counts only when it succeeds and sets DESCFLAGS_GET_PARAM_GET in flags;
// otherwise the node's own data answers.
Bool HostAtom::GetParameter(const DescID& id, GeData& t_data, DESCFLAGS_GET flags) {
  if (plugin_ && plugin_->GetDParameter(static_cast<GeListNode*>(this), id, t_data, flags) &&
      (flags & DESCFLAGS_GET_PARAM_GET)) {
    return TRUE;
  }
  return GetParameterData(id, t_data);
}

// The same rule applies to setting: success alone is not enough, DESCFLAGS_SET_PARAM_SET must be
// set as well.
Bool HostAtom::SetParameter(const DescID& id, const GeData& t_data, DESCFLAGS_SET flags) {
  if (plugin_ && plugin_->SetDParameter(static_cast<GeListNode*>(this), id, t_data, flags) &&
      (flags & DESCFLAGS_SET_PARAM_SET)) {
    return TRUE;
  }
  return SetParameterData(id, t_data);
}

// --- GeListNode ---

GeListNode::~GeListNode() {
  // Destroy frees the children first; this only covers a node deleted alone.
  while (down_) HostNodeAccess::Destroy(down_);
  // Runs after the children are gone, so only this node's own links are closed.
  Unlink();
}

// The slot that points at the first sibling: the parent's down_ under a parent, otherwise the
// head's first_; null for a loose node.
GeListNode** GeListNode::FirstSlot() const {
  if (up_) return &up_->down_;
  if (head_) return &head_->first_;
  return nullptr;
}

GeListNode** GeListNode::LastSlot() const {
  if (up_) return &up_->downlast_;
  if (head_) return &head_->last_;
  return nullptr;
}

// Remove reports the place change; Leave alone does not, for callers that link the node again at
// once.
void GeListNode::Remove() {
  Leave();
  HostNodeAccess::PlaceChanged(*this);
}

void GeListNode::Leave() {
  // The leave is announced while the old links still show where the node was.
  hostimpl::BeforeLeaving(*this);
  Unlink();
}

// Closes the gap in the sibling chain and moves a first or last slot when the node was at an end,
// then clears every link; on a loose node it only clears them.
void GeListNode::Unlink() {
  if (pred_) {
    pred_->next_ = next_;
  } else if (GeListNode** first = FirstSlot()) {
    *first = next_;
  }
  if (next_) {
    next_->pred_ = pred_;
  } else if (GeListNode** last = LastSlot()) {
    *last = pred_;
  }
  up_ = next_ = pred_ = nullptr;
  head_ = nullptr;
}

// A node may join a place of its own kind that does not lie inside itself.
bool GeListNode::CanJoin(const GeListNode* place, const GeListNode* parent) const {
  // Null, the node itself, or a place of another kind are refused.
  if (!place || place == this || place->GetKind() != GetKind()) return false;
  if (!down_) return parent != this;  // nothing lies inside a node without children
  // Walks up from the new parent. If this node is on the way, joining would put it inside its own
  // subtree: for A with child B, A->InsertUnder(B) climbs B then A and is refused.
  for (const GeListNode* n = parent; n; n = n->up_) {
    if (n == this) return false;
  }
  return true;
}

// Expects an unlinked node, and pred and next adjacent in the target list. Under a parent the head
// is cleared; only a top-level node keeps one.
void GeListNode::Link(GeListNode* up, GeListHead* head, GeListNode* pred, GeListNode* next) {
  hostimpl::BeforeJoining(*this, up, up ? nullptr : head);
  up_ = up;
  head_ = up ? nullptr : head;
  pred_ = pred;
  next_ = next;
  if (pred) {
    pred->next_ = this;
  } else if (GeListNode** first = FirstSlot()) {
    *first = this;
  }
  if (next) {
    next->pred_ = this;
  } else if (GeListNode** last = LastSlot()) {
    *last = this;
  }
  // Reported only once every link is in place.
  HostNodeAccess::PlaceChanged(*this);
}

void GeListNode::InsertBefore(GeListNode* bl) {
  // A null bl fails CanJoin before it is dereferenced.
  if (!CanJoin(bl, bl ? bl->up_ : nullptr)) return;
  // Leave runs after the check, so a refused move leaves the node in place. bl's links are read
  // only after Leave, since leaving can change bl->pred_ or bl->next_ when the two were
  // neighbours.
  Leave();
  Link(bl->up_, bl->head_, bl->pred_, bl);
}

void GeListNode::InsertAfter(GeListNode* bl) {
  if (!CanJoin(bl, bl ? bl->up_ : nullptr)) return;
  Leave();
  Link(bl->up_, bl->head_, bl, bl->next_);
}

void GeListNode::InsertUnder(GeListNode* bl) {
  if (!CanJoin(bl, bl)) return;
  Leave();
  // The node goes first among bl's children.
  Link(bl, nullptr, nullptr, bl->down_);
}

void GeListNode::InsertUnderLast(GeListNode* bl) {
  if (!CanJoin(bl, bl)) return;
  Leave();
  // The node goes last among bl's children.
  Link(bl, nullptr, bl->downlast_, nullptr);
}

// The head of the top node of this tree; null when that node is loose.
GeListHead* GeListNode::GetListHead() const { return HostNodeAccess::TopOfTree(*this).head_; }

// A document at the top of the tree is itself the answer. Otherwise the node that holds the top's
// head is asked for its document; with no head the answer is null.
BaseDocument* GeListNode::GetDocument() const {
  const GeListNode* root = &HostNodeAccess::TopOfTree(*this);
  if (root->GetKind() == HostNodeKind::Document) {
    return static_cast<BaseDocument*>(const_cast<GeListNode*>(root));
  }
  const BaseList2D* owner = root->head_ ? root->head_->GetMain() : nullptr;
  return owner ? owner->GetDocument() : nullptr;
}

LONG GeListNode::GetInfo() const { return HostAtom::info_; }

NodeData* GeListNode::GetNodeData() const { return plugin_ ? plugin_->data : nullptr; }

// --- GeListHead ---

GeListHead::~GeListHead() { FlushAll(); }

// Destroy unlinks each node, so first_ moves on each round until the list is empty.
void GeListHead::FlushAll() {
  while (first_) HostNodeAccess::Destroy(first_);
}

// A node of another kind than the list's is ignored.
void GeListHead::InsertFirst(GeListNode* bl) {
  if (!bl || bl->GetKind() != kind_) return;
  bl->Leave();
  bl->Link(nullptr, this, nullptr, first_);
}

void GeListHead::InsertLast(GeListNode* bl) {
  if (!bl || bl->GetKind() != kind_) return;
  bl->Leave();
  bl->Link(nullptr, this, last_, nullptr);
}

// --- Destruction without recursion along siblings or down the tree ---

void HostNodeAccess::Destroy(GeListNode* node) {
  if (!node) return;
  // Everything taken out here dies, so nothing it leaves needs telling
  // beyond the kept places.
  node->Unlink();
  // The root's old place is reported here, because its links are cleared before the loop.
  PlaceChanged(*node);
  GeListNode* n = node;
  for (;;) {
    // Descends to a leaf first, so every node is deleted only after its children; a parent whose
    // last child is gone becomes a leaf in turn. For a node with children A and B, the order is A,
    // B, then the node.
    if (n->down_) {
      n = n->down_;
      continue;
    }
    GeListNode* up = n->up_;
    // up and was_root are taken before delete, which ends the node.
    const bool was_root = (n == node);
    // The plug-in frees its data while the node and its parents are whole.
    ReleasePlugin(*n);
    n->Unlink();
    PlaceChanged(*n);
    delete static_cast<HostAtom*>(n);
    // Unlink at the start cleared the root's up_, so the walk stops here and never climbs above
    // the root.
    if (was_root) return;
    n = up;
  }
}
