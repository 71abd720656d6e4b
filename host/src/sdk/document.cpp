// BaseDocument and the host's list of open documents.
#include <algorithm>
#include <new>

#include "document_messages.h"
#include "scene_internal.h"

BaseDocument::BaseDocument()
    : BaseList2D(HOST_DOCUMENT, HostNodeKind::Document, 0),
      objects_(this, HostNodeKind::Object),
      materials_(this, HostNodeKind::Material) {
  settings_[DOCUMENT_SETTINGS_PLAYBACK].SetBool(DOCUMENT_PLAYBACK_SCRUB_SOUND, TRUE);
}

BaseDocument::~BaseDocument() {
  hostimpl::ForgetDocumentDebt(*this);
  if (HostNodeAccess::ActiveDocument() == this) HostNodeAccess::ActiveDocument() = nullptr;
}

BaseDocument* BaseDocument::Alloc() { return HostNodeAccess::NewDocument(); }

void BaseDocument::Free(BaseDocument*& doc) { HostNodeAccess::Free(doc); }

BaseObject* BaseDocument::GetFirstObject() const { return static_cast<BaseObject*>(objects_.GetFirst()); }

void BaseDocument::InsertObject(BaseObject* op, BaseObject* parent, BaseObject* pred) {
  if (!op) return;
  if (pred && pred->GetDocument() == this) {
    op->InsertAfter(pred);
  } else if (parent && parent->GetDocument() == this) {
    op->InsertUnder(parent);
  } else {
    objects_.InsertFirst(op);
  }
}

BaseObject* BaseDocument::SearchObject(const String& name) const {
  for (BaseObject* op = GetFirstObject(); op; op = NextInTree(op, nullptr, true)) {
    if (op->GetName() == name) return op;
  }
  return nullptr;
}

BaseObject* BaseDocument::GetActiveObject() const {
  auto* op = static_cast<BaseObject*>(active_object_.ForceGetLink());
  return op && op->GetDocument() == this ? op : nullptr;
}

void BaseDocument::SetActiveObject(BaseObject* op) {
  BaseObject* active = op && op->GetDocument() == this ? op : nullptr;
  for (BaseObject* o = GetFirstObject(); o; o = NextInTree(o, nullptr, true)) o->DelBit(BIT_ACTIVE);
  if (active) active->SetBit(BIT_ACTIVE);
  active_object_.SetLink(active);
}

BaseContainer BaseDocument::GetData(LONG group) const {
  const auto found = settings_.find(group);
  return found == settings_.end() ? BaseContainer() : found->second;
}

void BaseDocument::SetData(LONG group, const BaseContainer& bc) {
  const auto found = settings_.find(group);
  if (found != settings_.end()) found->second.MergeContainer(bc);
}

BaseMaterial* BaseDocument::GetFirstMaterial() const {
  return static_cast<BaseMaterial*>(materials_.GetFirst());
}

void BaseDocument::InsertMaterial(BaseMaterial* mat, BaseMaterial* pred, Bool checknames) {
  (void)checknames;
  if (!mat) return;
  if (pred && pred->GetListHead() == &materials_) {
    mat->InsertAfter(pred);
  } else {
    materials_.InsertFirst(mat);
  }
}

// A document's content belongs to the user; this host does not copy documents.
Bool BaseDocument::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  (void)dst;
  (void)flags;
  (void)trans;
  return FALSE;
}

// Never destroyed: modules may still free nodes while the process exits.
// Made in storage of its own, not on the heap: its first use may be the
// closing of every document on a failure path, where the heap may be exhausted.
GeListHead& HostNodeAccess::DocumentList() {
  alignas(GeListHead) static unsigned char storage[sizeof(GeListHead)];
  static GeListHead* list = new (storage) GeListHead(nullptr, HostNodeKind::Document);
  return *list;
}

BaseDocument*& HostNodeAccess::ActiveDocument() {
  static BaseDocument* active = nullptr;
  return active;
}

BaseDocument* GetActiveDocument() { return HostNodeAccess::ActiveDocument(); }

BaseDocument* GetFirstDocument() {
  return static_cast<BaseDocument*>(HostNodeAccess::DocumentList().GetFirst());
}

// Part of the SDK library: the emitter keeps its frames to the document too.
namespace hostimpl {

LONG DocumentFrame(const BaseDocument& doc, const BaseTime& t) {
  // A time a hair below a frame boundary (seconds made from a frame count)
  // still counts as that frame; GetFrame keeps it within the LONG range.
  const Real fps = doc.GetFps();
  auto frame = [fps](const BaseTime& time) { return BaseTime(time.Get() * fps + 1e-6).GetFrame(1); };
  const LONG first = frame(doc.GetMinTime());
  const LONG last = std::max(first, frame(doc.GetMaxTime()));
  return std::clamp(frame(t), first, last);
}

}  // namespace hostimpl
