// What an object's place in its tree gives it, kept between changes: its
// global matrix and the top of its tree (which tells its list and document).
//
// Both depend on the local matrices and parent links of the object and
// everything above it. Rather than tell every descendant when one of those
// changes, the host keeps one place generation: a kept place holds while its
// generation is the current one, and a change to an object with children
// starts a new generation. A change to an object without children concerns
// that object alone and only drops its own kept place.
#include <atomic>
#include <cstdint>

#include "scene_counters.h"
#include "scene_internal.h"

namespace {

// Starts at 1: generation 0 marks an object that keeps nothing.
std::atomic<std::uint64_t> g_place_generation{1};
std::atomic<std::int64_t> g_parent_steps{0};

std::uint64_t PlaceGeneration() { return g_place_generation.load(std::memory_order_relaxed); }

}  // namespace

void BaseObject::ForgetPlace() {
  if (GetDown()) {
    g_place_generation.fetch_add(1, std::memory_order_relaxed);
  } else {
    place_generation_ = 0;
  }
}

void HostNodeAccess::PlaceChanged(GeListNode& node) {
  if (node.GetKind() == HostNodeKind::Object) static_cast<BaseObject&>(node).ForgetPlace();
}

const GeListNode& HostNodeAccess::TopOfTree(const GeListNode& node) {
  if (node.GetKind() == HostNodeKind::Object) {
    const auto& op = static_cast<const BaseObject&>(node);
    op.KeepPlace();
    return *op.top_;
  }
  // Other nodes' trees (tags, tracks, materials) are shallow: climbed each time.
  const GeListNode* top = &node;
  std::int64_t steps = 0;
  for (; top->GetUp(); top = top->GetUp()) ++steps;
  g_parent_steps.fetch_add(steps, std::memory_order_relaxed);
  return *top;
}

// Climbs to the nearest ancestor whose place is kept (or past the top), then
// works the places out on the way back down, keeping each: asked for every
// object of a tree in any order, each object costs a bounded number of steps.
void BaseObject::KeepPlace() const {
  const std::uint64_t now = PlaceGeneration();
  if (place_generation_ == now) return;
  const BaseObject* highest_stale = this;
  std::int64_t steps = 0;
  const BaseObject* above = GetUp();
  for (; above; above = above->GetUp()) {
    ++steps;
    if (above->place_generation_ == now) break;
    above->walk_child_ = highest_stale;
    highest_stale = above;
  }
  g_parent_steps.fetch_add(steps, std::memory_order_relaxed);
  const BaseObject* top = above ? above->top_ : highest_stale;
  LMatrix mg = above ? above->mg_ * highest_stale->ml_ : highest_stale->ml_;
  for (const BaseObject* op = highest_stale;; op = op->walk_child_) {
    if (op != highest_stale) mg = mg * op->ml_;
    op->mg_ = mg;
    op->top_ = top;
    op->place_generation_ = now;
    if (op == this) return;
  }
}

LMatrix BaseObject::GetMg() const {
  KeepPlace();
  return mg_;
}

std::int64_t hostimpl::ParentStepsTaken() { return g_parent_steps.load(std::memory_order_relaxed); }
