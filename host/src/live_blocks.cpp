/*
 * Grows the live-block table by doubling its zeroed slot array, from 1024 slots at first,
 * rehashing every record before freeing the old array; a failed calloc leaves the table as it was.
 */
#include "live_blocks.h"

#include <bit>
#include <cstdlib>

namespace hostimpl {
namespace {

constexpr std::size_t kFirstCapacity = 1024;

}  // namespace

LiveBlocks::~LiveBlocks() { std::free(slots_); }

bool LiveBlocks::Grow() {
  const std::size_t capacity = capacity_ ? capacity_ * 2 : kFirstCapacity;
  auto* slots = static_cast<Slot*>(std::calloc(capacity, sizeof(Slot)));
  if (!slots) return false;
  Slot* old = slots_;
  const std::size_t old_capacity = capacity_;
  slots_ = slots;
  capacity_ = capacity;
  // For 1024 slots, countr_zero gives 10, so the shift is 54 and Home keeps the hash's top 10
  // bits.
  shift_ = 64 - static_cast<std::size_t>(std::countr_zero(capacity));
  for (std::size_t i = 0; i < old_capacity; ++i) {
    if (old[i].block) slots_[Find(old[i].block)] = old[i];
  }
  std::free(old);
  return true;
}

}  // namespace hostimpl
