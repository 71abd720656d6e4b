// Test documents built from a declarative hierarchy.
#include "hostctl/scene_fixture.h"

#include "hostctl/scene.h"

namespace hostctl {

SceneFixture::SceneFixture(const std::vector<ObjectSpec>& top, bool make_active)
    : doc_(BaseDocument::Alloc()) {
  // When the document cannot be allocated, nothing is opened or built and the fixture reports
  // failure.
  if (!doc_) {
    ok_ = false;
    return;
  }
  OpenDocument(doc_);
  if (make_active) SetActiveDocument(doc_);
  Build(top, nullptr);
}

SceneFixture::~SceneFixture() { BaseDocument::Free(doc_); }

BaseObject* SceneFixture::operator[](const std::string& name) const {
  auto it = by_name_.find(name);
  // Unknown names give nullptr; with duplicate names, emplace keeps the first object built.
  return it == by_name_.end() ? nullptr : it->second;
}

// Siblings are a loop; only the depth of the hierarchy recurses.
void SceneFixture::Build(const std::vector<ObjectSpec>& specs, BaseObject* parent) {
  BaseObject* pred = nullptr;
  for (const ObjectSpec& spec : specs) {
    BaseObject* op = BuildOne(spec);
    // An object that fails to allocate is skipped together with its children, and the next sibling
    // attaches after the last one built.
    if (!op) continue;
    // The first object of a level goes under parent, or at the top of the document when there is
    // no parent; each later object follows its predecessor, keeping the spec order.
    if (pred) {
      op->InsertAfter(pred);
    } else if (parent) {
      op->InsertUnder(parent);
    } else {
      doc_->InsertObject(op, nullptr, nullptr);
    }
    pred = op;
    Build(spec.children, op);
  }
}

BaseObject* SceneFixture::BuildOne(const ObjectSpec& spec) {
  BaseObject* op = BaseObject::Alloc(spec.type);
  if (!op) {
    ok_ = false;
    return nullptr;
  }
  op->SetName(String(spec.name.c_str()));
  op->SetDeformMode(spec.enabled);
  op->SetEditorMode(spec.editor_mode);
  op->SetMl(spec.ml);
  BaseTag* last = nullptr;
  for (LONG type : spec.tags) {
    // Each tag is made after the last one that succeeded, so a failed tag marks the fixture as
    // failed without breaking the order of the rest.
    BaseTag* tag = op->MakeTag(type, last);
    if (tag) {
      last = tag;
    } else {
      ok_ = false;
    }
  }
  for (const TrackSpec& t : spec.tracks) {
    CTrack* track = CTrack::Alloc(op, t.id);
    // A track that fails to allocate loses its keys, while the remaining tracks are still built.
    if (!track) {
      ok_ = false;
      continue;
    }
    for (const auto& [time, value] : t.keys) track->SetKey(time, value);
    op->InsertTrackLast(track);
  }
  by_name_.emplace(spec.name, op);
  return op;
}

}  // namespace hostctl
