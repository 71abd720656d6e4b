/*
 * Keeps pointer keys in a power-of-two table with linear probing. Insert, Find and Erase all
 * locate keys through Probe, which starts at Home and walks forward to the key or the first empty
 * slot. Reserve grows by Rehash before keys pass half the slots, and Erase refills its gap with
 * ShiftBackAfter so no probe run breaks.
 */
#include "my_standards/core/susi0_pointerindex.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "my_standards/core/susi0_growarray.h"

namespace {
// Keys fill at most half the table, so probe runs stay short.
constexpr std::size_t kSmallestCapacity = 16;
// Count 5 asks bit_ceil(10) = 16 slots; count 20 asks bit_ceil(40) = 64, so keys take at most
// half.
std::size_t CapacityFor(std::size_t count) { return std::max(kSmallestCapacity, std::bit_ceil(count * 2)); }
}  // namespace

bool PointerIndex::Reserve(std::size_t count) {
  if (count * 2 <= capacity_) return true;
  return Rehash(CapacityFor(count));
}

bool PointerIndex::Insert(const void* key, ULONG value) {
  if (!key || !Reserve(size_ + 1)) return false;
  Slot& slot = slots_[Probe(key)];
  // An empty slot means a new key; a matching slot keeps size_ and only replaces the value.
  if (!slot.key) ++size_;
  slot = {key, value};
  return true;
}

bool PointerIndex::Find(const void* key, ULONG* value) const {
  if (!key || size_ == 0) return false;
  const Slot& slot = slots_[Probe(key)];
  if (!slot.key) return false;
  if (value) *value = slot.value;
  return true;
}

void PointerIndex::Erase(const void* key) {
  if (!key || size_ == 0) return;
  const std::size_t position = Probe(key);
  if (!slots_[position].key) return;
  slots_[position] = {};
  --size_;
  ShiftBackAfter(position);
}

void PointerIndex::Clear() {
  HostOS_punkt_Ge_pfeil_Free(slots_);
  slots_ = nullptr;
  capacity_ = size_ = 0;
}

std::size_t PointerIndex::Home(const void* key) const {
  // Fibonacci hashing: the high bits of the product spread aligned pointers.
  const std::uint64_t product = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key)) *
                                0x9E3779B97F4A7C15ull;
  // With capacity 16, countr_zero gives 4 and the shift of 60 keeps the product's top four bits, a
  // slot 0..15.
  return static_cast<std::size_t>(product >> (64 - std::countr_zero(capacity_)));
}

std::size_t PointerIndex::Probe(const void* key) const {
  std::size_t position = Home(key);
  while (slots_[position].key && slots_[position].key != key) position = Next(position);
  return position;
}

bool PointerIndex::Rehash(std::size_t capacity) {
  Slot* fresh = AllocateValues<Slot>(capacity, __LINE__, __FILE__);
  if (!fresh) return false;
  Slot* old = slots_;
  const std::size_t old_capacity = capacity_;
  slots_ = fresh;
  capacity_ = capacity;
  for (std::size_t i = 0; i < old_capacity; ++i) {
    if (old[i].key) slots_[Probe(old[i].key)] = old[i];
  }
  HostOS_punkt_Ge_pfeil_Free(old);
  return true;
}

void PointerIndex::ShiftBackAfter(std::size_t hole) {
  for (std::size_t position = Next(hole); slots_[position].key; position = Next(position)) {
    const std::size_t home = Home(slots_[position].key);
    // The key may move into the hole when its home does not lie in (hole, position].
    const bool home_after_hole = ((position - home) & (capacity_ - 1)) < ((position - hole) & (capacity_ - 1));
    if (home_after_hole) continue;
    slots_[hole] = slots_[position];
    slots_[position] = {};
    hole = position;
  }
}
