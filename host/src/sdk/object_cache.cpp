// BaseObject: dirty marks, the cache and dependence lists.
#include <algorithm>
#include <iterator>

#include "evaluation.h"
#include "scene_internal.h"

namespace {
// Calls `visit` once for each set bit among the low kBits bits of `flags`, lowest first, and
// ignores higher bits. For example, flags 0b101 gives visit(0) and then visit(2).
template <typename Visit>
void ForEachBit(LONG flags, Visit visit) {
  for (int bit = 0; bit < ObjectEvalState::kBits; ++bit) {
    if (static_cast<ULONG>(flags) & (1U << bit)) visit(bit);
  }
}

// Given to readers of an object that has no evaluation state yet, so a read never has to allocate
// one.
const ObjectEvalState kNeverEvaluated{};

}  // namespace

// Creates the evaluation state the first time anything writes to it.
ObjectEvalState& HostNodeAccess::Eval(BaseObject& op) {
  if (!op.eval_) op.eval_ = std::make_unique<ObjectEvalState>();
  return *op.eval_;
}

const ObjectEvalState& HostNodeAccess::EvalRead(const BaseObject& op) {
  return op.eval_ ? *op.eval_ : kNeverEvaluated;
}

// Bits below kInlineDirtyBits are stored on the object itself. Higher bits live in the evaluation
// state, which is created here if needed.
ULONG& HostNodeAccess::DirtyMarks(BaseObject& op, int bit) {
  return bit < BaseObject::kInlineDirtyBits ? op.dirty_marks_[bit] : Eval(op).marks[bit];
}

ULONG HostNodeAccess::DirtyMarksRead(const BaseObject& op, int bit) {
  return bit < BaseObject::kInlineDirtyBits ? op.dirty_marks_[bit] : EvalRead(op).marks[bit];
}

ULONG HostNodeAccess::DirtySeenRead(const BaseObject& op, int bit) {
  return bit < BaseObject::kInlineDirtyBits ? op.dirty_seen_[bit] : EvalRead(op).seen[bit];
}

// Snapshots every counter as seen. After this, IsDirty returns FALSE for all bits until SetDirty
// bumps a counter again.
void HostNodeAccess::RememberDirtySeen(BaseObject& op) {
  std::copy(std::begin(op.dirty_marks_), std::end(op.dirty_marks_), std::begin(op.dirty_seen_));
  if (ObjectEvalState* state = op.eval_.get()) {
    std::copy(std::begin(state->marks), std::end(state->marks), std::begin(state->seen));
  }
}

// Each dirty mark is a counter that gets incremented, not a flag that gets set.
void BaseObject::SetDirty(LONG flags) {
  ForEachBit(flags, [this](int bit) { ++HostNodeAccess::DirtyMarks(*this, bit); });
}

// An object is dirty when any requested counter differs from its snapshot. Flags 0 always gives
// FALSE.
Bool BaseObject::IsDirty(LONG flags) const {
  Bool dirty = FALSE;
  ForEachBit(flags, [this, &dirty](int bit) {
    if (HostNodeAccess::DirtyMarksRead(*this, bit) != HostNodeAccess::DirtySeenRead(*this, bit)) dirty = TRUE;
  });
  return dirty;
}

// The sum of the requested counters changes whenever any of them is bumped, and
// CompareDependenceList uses it as a fingerprint.
ULONG BaseObject::GetDirty(LONG flags) const {
  ULONG sum = 0;
  ForEachBit(flags, [this, &sum](int bit) { sum += HostNodeAccess::DirtyMarksRead(*this, bit); });
  return sum;
}

BaseObject* BaseObject::GetCache(HierarchyHelp* hh) const {
  (void)hh;
  return cache_ ? static_cast<BaseObject*>(cache_->GetFirst()) : nullptr;
}

// The cache needs rebuilding when there is none, or when the cache mark has moved since the last
// snapshot.
Bool BaseObject::CheckCache(HierarchyHelp* hh) { return !GetCache(hh) || IsDirty(DIRTYFLAGS_CACHE); }

// Clears only the current list and leaves the recorded one alone. It does nothing when there is no
// state.
void BaseObject::NewDependenceList() {
  if (eval_) eval_->dependences.clear();
}

// A null `op` is ignored. Duplicates are kept.
void BaseObject::AddDependence(HierarchyHelp* hh, BaseObject* op) {
  (void)hh;
  if (op) HostNodeAccess::Eval(*this).dependences.emplace_back(op);
}

// Returns TRUE for a change: nothing has been recorded yet, the count differs, a link now resolves
// to null or to a different object, or the dirty sum differs from the recorded one.
Bool BaseObject::CompareDependenceList() {
  const ObjectEvalState& state = HostNodeAccess::EvalRead(*this);
  const std::vector<BaseLink>& dependences = state.dependences;
  if (!state.has_recorded || state.recorded.size() != dependences.size()) return TRUE;
  for (size_t i = 0; i < dependences.size(); ++i) {
    const auto* now = static_cast<const BaseObject*>(dependences[i].ForceGetLink());
    const ObjectEvalState::Dependence& then = state.recorded[i];
    if (!now || now != then.link.ForceGetLink() || now->GetDirty(kDependenceDirtyFlags) != then.dirty) return TRUE;
  }
  return FALSE;
}

void BaseObject::TouchDependenceList() {
  // Links that no longer resolve are skipped.
  for (const BaseLink& link : HostNodeAccess::Dependences(*this)) {
    if (auto* op = static_cast<BaseObject*>(link.ForceGetLink())) host_eval::MarkConsumed(*op);
  }
}
