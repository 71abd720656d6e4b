// BaseObject: dirty marks, the cache and dependence lists.
#include "evaluation.h"
#include "scene_internal.h"

namespace {
// Calls visit for each of the low kBits bits set in flags; higher bits are ignored.
template <typename Visit>
void ForEachBit(LONG flags, Visit visit) {
  for (int bit = 0; bit < ObjectEvalState::kBits; ++bit) {
    if (static_cast<ULONG>(flags) & (1U << bit)) visit(bit);
  }
}
}  // namespace

void BaseObject::SetDirty(LONG flags) {
  // Each bit has a counter that is incremented rather than set, so IsDirty can compare it with the
  // count last seen and GetDirty can sum the counters.
  ForEachBit(flags, [this](int bit) { ++eval_->marks[bit]; });
}

// Dirty when, for any requested bit, the mark count differs from the seen count.
Bool BaseObject::IsDirty(LONG flags) const {
  Bool dirty = FALSE;
  ForEachBit(flags, [this, &dirty](int bit) {
    if (eval_->marks[bit] != eval_->seen[bit]) dirty = TRUE;
  });
  return dirty;
}

// Sums the requested counters: marks of 3 and 5 on two bits give 8. CompareDependenceList uses
// this sum as a fingerprint.
ULONG BaseObject::GetDirty(LONG flags) const {
  ULONG sum = 0;
  ForEachBit(flags, [this, &sum](int bit) { sum += eval_->marks[bit]; });
  return sum;
}

BaseObject* BaseObject::GetCache(HierarchyHelp* hh) const {
  (void)hh;
  return static_cast<BaseObject*>(cache_.GetFirst());
}

// A rebuild is needed when there is no cache or the cache bit is dirty.
Bool BaseObject::CheckCache(HierarchyHelp* hh) { return !GetCache(hh) || IsDirty(DIRTYFLAGS_CACHE); }

void BaseObject::NewDependenceList() { dependences_.clear(); }

void BaseObject::AddDependence(HierarchyHelp* hh, BaseObject* op) {
  (void)hh;
  if (op) dependences_.emplace_back(op);
}

// Answers TRUE (changed) when no list was recorded, the lengths differ, or at position i the node
// died, is another node, or has a different dirty sum. Order therefore matters.
Bool BaseObject::CompareDependenceList() {
  const ObjectEvalState& state = *eval_;
  if (!state.has_recorded || state.recorded.size() != dependences_.size()) return TRUE;
  for (size_t i = 0; i < dependences_.size(); ++i) {
    const auto* now = static_cast<const BaseObject*>(dependences_[i].ForceGetLink());
    const ObjectEvalState::Dependence& then = state.recorded[i];
    if (!now || now != then.link.ForceGetLink() || now->GetDirty(kDependenceDirtyFlags) != then.dirty) return TRUE;
  }
  return FALSE;
}

void BaseObject::TouchDependenceList() {
  for (const BaseLink& link : dependences_) {
    // Links whose node has died are skipped.
    if (auto* op = static_cast<BaseObject*>(link.ForceGetLink())) host_eval::MarkConsumed(*op);
  }
}
