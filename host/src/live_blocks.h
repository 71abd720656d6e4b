// The allocator's record of live blocks: block address to its record, in one
// open-addressing table (linear probing, deletion by backward shift) so an
// allocation and its free cost a hash and a probe or two, and no node
// allocation of their own. Its memory comes from malloc, never operator new:
// a process that routes operator new into the host allocator would otherwise
// recurse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostctl/host.h"
#include "hostsdk/hs_types.h"

namespace hostimpl {

class LiveBlocks {
 public:
  LiveBlocks() = default;
  ~LiveBlocks();
  LiveBlocks(const LiveBlocks&) = delete;
  LiveBlocks& operator=(const LiveBlocks&) = delete;

  // Records `block` (not null) with what is known of it, replacing an old
  // record of the same address. False when the table has no memory to grow.
  bool Insert(void* block, const hostctl::LiveBlock& record) {
    // At most half full, so probes stay short.
    if (2 * (used_ + 1) > capacity_ && !Grow()) return false;
    Slot& slot = slots_[Find(block)];
    if (!slot.block) ++used_;
    slot = {block, record};
    return true;
  }

  // Calls f with the record of every live block, in no particular order.
  template <typename F>
  void ForEach(F f) const {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (slots_[i].block) f(slots_[i].record);
    }
  }

  // Removes the record of `block` and answers its size; false when there is none.
  bool Take(void* block, LONG* size) {
    if (!capacity_) return false;
    const std::size_t slot = Find(block);
    if (!slots_[slot].block) return false;
    *size = slots_[slot].record.size;
    EraseAt(slot);
    --used_;
    return true;
  }

 private:
  struct Slot {
    void* block;  // null: free slot
    hostctl::LiveBlock record;
  };

  // The hot calls are defined here so the allocator inlines them instead of
  // calling through the shared library's symbol table.
  std::size_t Home(const void* block) const {
    // Fibonacci hashing: heap addresses share their low bits, the product's
    // high bits do not.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> shift_);
  }

  // The block's slot, or the free slot that ends its probe.
  std::size_t Find(const void* block) const {
    const std::size_t mask = capacity_ - 1;
    std::size_t slot = Home(block);
    while (slots_[slot].block && slots_[slot].block != block) slot = (slot + 1) & mask;
    return slot;
  }

  void EraseAt(std::size_t slot) {
    // Pull back every later record of the probe run that may sit in the freed
    // slot, so no lookup stops early at a hole.
    const std::size_t mask = capacity_ - 1;
    for (std::size_t next = (slot + 1) & mask; slots_[next].block; next = (next + 1) & mask) {
      const std::size_t home = Home(slots_[next].block);
      if (((next - home) & mask) >= ((next - slot) & mask)) {
        slots_[slot] = slots_[next];
        slot = next;
      }
    }
    slots_[slot].block = nullptr;
  }

  bool Grow();

  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;  // a power of two, or 0 before the first insert
  std::size_t shift_ = 0;     // 64 - log2(capacity_)
  std::size_t used_ = 0;
};

}  // namespace hostimpl
