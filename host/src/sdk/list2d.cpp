// BaseList2D: parameter container, name, animation tracks and link target.
#include "event_log.h"
#include "material_access.h"
#include "scene_internal.h"

BaseList2D::BaseList2D(LONG type, HostNodeKind kind, LONG info) : GeListNode(type, kind, info) {}

// Nulling the node before dropping the anchor matters because a link that has locked the anchor
// keeps it alive, and it must still see the node gone.
BaseList2D::~BaseList2D() {
  // Links see the node gone before anything of it is torn down.
  if (extras_ && extras_->anchor) {
    extras_->anchor->node = nullptr;
    extras_->anchor.reset();
  }
}

// Name, anchor and tracks are made on first need, so a node that never uses them costs one
// pointer.
NodeExtras& BaseList2D::Extras() const {
  if (!extras_) extras_ = std::make_unique<NodeExtras>();
  return *extras_;
}

// Made once and kept until destruction, so every link to this node shares the same anchor.
const std::shared_ptr<LinkAnchor>& BaseList2D::Anchor() const {
  std::shared_ptr<LinkAnchor>& anchor = Extras().anchor;
  if (!anchor) anchor = std::make_shared<LinkAnchor>(LinkAnchor{const_cast<BaseList2D*>(this)});
  return anchor;
}

String BaseList2D::GetName() const { return extras_ ? extras_->name : String(); }

void BaseList2D::SetName(const String& name) {
  // An empty name on a node without extras makes none, and GetName answers an empty String either
  // way.
  if (extras_ || name.Content()) Extras().name = name;
}

BaseContainer BaseList2D::GetData() const { return data_; }

namespace {

// Materials count the writes to their parameters, so that a test can tell a
// write that changed nothing from no write at all.
void CountMaterialWrite(BaseList2D& node) {
  if (node.GetKind() == HostNodeKind::Material) MaterialAccess::CountWrite(static_cast<BaseMaterial&>(node));
}

}  // namespace

// The write is counted before the data changes, even when `bc` changes nothing. With `add` the
// entries of `bc` are merged into the present data, otherwise they replace it.
void BaseList2D::SetData(const BaseContainer& bc, Bool add) {
  CountMaterialWrite(*this);
  if (add) {
    data_.MergeContainer(bc);
  } else {
    data_ = bc;
  }
}

GeListHead& BaseList2D::Tracks() {
  std::unique_ptr<GeListHead>& tracks = Extras().tracks;
  if (!tracks) tracks.reset(new GeListHead(this, HostNodeKind::Track));
  return *tracks;
}

GeListHead* BaseList2D::TracksIfAny() const { return extras_ ? extras_->tracks.get() : nullptr; }

CTrack* BaseList2D::GetFirstCTrack() const {
  const GeListHead* tracks = TracksIfAny();
  return tracks ? static_cast<CTrack*>(tracks->GetFirst()) : nullptr;
}

void BaseList2D::InsertTrackLast(CTrack* track) {
  if (track) Tracks().InsertLast(track);
}

// Goes before the first other track whose first-level ID is greater, so tracks with an equal ID
// keep their order and the new one follows them. For example, with tracks 10 and 30, inserting 20
// puts it between them, and inserting 40 puts it last.
void BaseList2D::InsertTrackSorted(CTrack* track) {
  if (!track) return;
  const LONG id = track->GetDescriptionID()[0].id;
  for (CTrack* t = GetFirstCTrack(); t; t = t->GetNext()) {
    if (t != track && t->GetDescriptionID()[0].id > id) {
      track->InsertBefore(t);
      return;
    }
  }
  Tracks().InsertLast(track);
}

CTrack* BaseList2D::FindCTrack(const DescID& id) const {
  for (CTrack* t = GetFirstCTrack(); t; t = t->GetNext()) {
    if (t->GetDescriptionID() == id) return t;
  }
  return nullptr;
}

Bool BaseList2D::Edit() {
  CountEdit(*this);
  hostimpl::HostEvent event;
  event.kind = hostimpl::HostEventKind::edit;
  event.node = this;
  hostimpl::RecordHostEvent(event);
  return TRUE;
}

// The pair is recorded first so links can later be translated onto the copy. The destination's
// tracks are flushed and each source track is cloned with `trans`. A failed clone answers FALSE at
// once and keeps the tracks copied so far. Plug-in data is copied only when both nodes have a
// binding.
Bool BaseList2D::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  auto& d = static_cast<BaseList2D&>(dst);
  HostNodeAccess::Record(trans, *this, d);
  d.SetData(data_, FALSE);
  d.SetName(GetName());
  if (GeListHead* tracks = d.TracksIfAny()) tracks->FlushAll();
  for (const CTrack* t = GetFirstCTrack(); t; t = t->GetNext()) {
    auto* copy = static_cast<CTrack*>(t->HostAtom::GetClone(flags, &trans));
    if (!copy) return FALSE;
    d.Tracks().InsertLast(copy);
  }
  PluginBinding* mine = HostNodeAccess::Plugin(*this);
  PluginBinding* theirs = HostNodeAccess::Plugin(d);
  if (mine && theirs) {
    return mine->CopyTo(theirs->data, const_cast<BaseList2D*>(this), &d, flags, &trans);
  }
  return TRUE;
}

// Only one-level IDs are read. An absent ID answers FALSE and leaves `t_data` as it was.
Bool BaseList2D::GetParameterData(const DescID& id, GeData& t_data) {
  if (id.GetDepth() != 1) return FALSE;
  const GeData* stored = data_.GetDataPointer(id[0].id);
  if (!stored) return FALSE;
  t_data = *stored;
  return TRUE;
}

// Stores the value whether or not it is present, counts the write on materials and marks objects
// dirty for data.
Bool BaseList2D::SetParameterData(const DescID& id, const GeData& t_data) {
  if (id.GetDepth() != 1) return FALSE;
  data_.SetData(id[0].id, t_data);
  CountMaterialWrite(*this);
  if (GetKind() == HostNodeKind::Object) static_cast<BaseObject*>(this)->SetDirty(DIRTYFLAGS_DATA);
  return TRUE;
}
