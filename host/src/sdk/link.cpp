// Links that die with their node, and the alias translator.
#include <unordered_map>

#include "scene_internal.h"

// Holds a weak pointer to the target's anchor. The target's destructor nulls the anchor's node and
// drops its own reference, so the link then reads null.
void BaseLink::SetLink(const BaseList2D* target) {
  if (target) {
    target_ = target->Anchor();
  } else {
    target_.reset();
  }
}

BaseList2D* BaseLink::ForceGetLink() const {
  std::shared_ptr<LinkAnchor> anchor = target_.lock();
  return anchor ? anchor->node : nullptr;
}

// Null when the target is gone, when both `doc` and the node's document are known and differ, or
// when `instanceof` is nonzero and the node is not of it. A node with no document passes any
// `doc`.
BaseList2D* BaseLink::GetLink(const BaseDocument* doc, LONG instanceof) const {
  BaseList2D* node = ForceGetLink();
  if (!node) return nullptr;
  const BaseDocument* home = node->GetDocument();
  if (doc && home && home != doc) return nullptr;
  if (instanceof != 0 && !node->IsInstanceOf(instanceof)) return nullptr;
  return node;
}

// --- AliasTrans ---

struct AliasTrans::Pair {
  std::weak_ptr<LinkAnchor> original;
  std::weak_ptr<LinkAnchor> copy;
};

AliasTrans::AliasTrans() = default;
AliasTrans::~AliasTrans() = default;

AliasTrans* AliasTrans::Alloc() { return HostNodeAccess::NewAliasTrans(); }

// Nulls the caller's pointer so it cannot be freed twice.
void AliasTrans::Free(AliasTrans*& trans) {
  delete trans;
  trans = nullptr;
}

Bool AliasTrans::Init(const BaseDocument* doc) {
  (void)doc;
  pairs_.clear();
  return TRUE;
}

void AliasTrans::Record(const BaseList2D& original, const BaseList2D& copy) {
  pairs_.push_back({original.Anchor(), copy.Anchor()});
}

// Maps each living original's anchor to its copy's anchor, then retargets every link in each
// living copy's container that points at a recorded original whose copy still lives. Links to
// nodes that were not copied keep their target.
void AliasTrans::Translate(Bool connect_all) {
  (void)connect_all;
  std::unordered_map<const LinkAnchor*, std::weak_ptr<LinkAnchor>> copy_of;
  for (const Pair& p : pairs_) {
    if (auto original = p.original.lock()) copy_of[original.get()] = p.copy;
  }
  auto translate = [&copy_of](BaseLink& link) {
    std::shared_ptr<LinkAnchor> target = link.target_.lock();
    if (!target) return;
    auto it = copy_of.find(target.get());
    if (it != copy_of.end() && !it->second.expired()) link.target_ = it->second;
  };
  for (const Pair& p : pairs_) {
    std::shared_ptr<LinkAnchor> copy = p.copy.lock();
    if (!copy || !copy->node) continue;
    if (BaseContainer* bc = copy->node->GetDataInstance()) bc->ForEachLink(translate);
  }
}

void HostNodeAccess::Record(AliasTrans& trans, const BaseList2D& original, const BaseList2D& copy) {
  trans.Record(original, copy);
}

AliasTrans* HostNodeAccess::NewAliasTrans() {
  // Null when scene allocation is refused or memory runs out.
  if (SceneAllocationRefused()) return nullptr;
  return new (std::nothrow) AliasTrans();
}
