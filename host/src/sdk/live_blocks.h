// The allocator's record of live blocks: block address to its record, in one
// open-addressing table (linear probing, deletion by backward shift) so an
// allocation and its free cost a hash and a probe or two, and no node
// allocation of their own. Its memory comes from malloc, never operator new:
// a process that routes operator new into the host allocator would otherwise
// recurse.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostimpl/alloc_records.h"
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
  bool Insert(void* block, const hostimpl::LiveBlock& record) {
    // At most half full, so probes stay short.
    if (2 * (used_ + 1) > capacity_ && !Grow()) return false;
    const std::size_t slot = Find(block);
    if (!blocks_[slot]) ++used_;
    blocks_[slot] = block;
    records_[slot] = record;
    return true;
  }

  // Calls f with the record of every live block, in no particular order.
  template <typename F>
  void ForEach(F f) const {
    for (std::size_t i = 0; i < capacity_; ++i) {
      if (blocks_[i]) f(records_[i]);
    }
  }

  // Removes the record of `block` and answers its size; false when there is none.
  bool Take(void* block, LONG* size) {
    if (!capacity_) return false;
    const std::size_t slot = Find(block);
    if (!blocks_[slot]) return false;
    *size = records_[slot].size;
    EraseAt(slot);
    --used_;
    // A table left large by a burst of blocks would make every later walk
    // (a leak check after each test) pay for the burst's slots.
    if (used_ * 8 < capacity_ && capacity_ > kFirstCapacity) Shrink();
    return true;
  }

 private:
  // The hot calls are defined here so the allocator inlines them instead of
  // calling through the shared library's symbol table.
  std::size_t Home(const void* block) const {
    // Fibonacci hashing: heap addresses share their low bits, the product's
    // high bits do not.
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(block));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ULL) >> shift_);
  }

  // The block's slot, or the free slot that ends its probe. Probes read the
  // addresses alone, which lie apart from the records: a lookup in a large
  // table, and above all one for a block the table never handed out, touches
  // a quarter of the memory it would touch with the records beside them.
  std::size_t Find(const void* block) const {
    const std::size_t mask = capacity_ - 1;
    std::size_t slot = Home(block);
    while (blocks_[slot] && blocks_[slot] != block) slot = (slot + 1) & mask;
    return slot;
  }

  void EraseAt(std::size_t slot) {
    // Pull back every later record of the probe run that may sit in the freed
    // slot, so no lookup stops early at a hole.
    const std::size_t mask = capacity_ - 1;
    for (std::size_t next = (slot + 1) & mask; blocks_[next]; next = (next + 1) & mask) {
      const std::size_t home = Home(blocks_[next]);
      if (((next - home) & mask) >= ((next - slot) & mask)) {
        blocks_[slot] = blocks_[next];
        records_[slot] = records_[next];
        slot = next;
      }
    }
    blocks_[slot] = nullptr;
  }

  static constexpr std::size_t kFirstCapacity = 1024;

  bool Grow() { return Rehash(capacity_ ? capacity_ * 2 : kFirstCapacity); }
  // A quarter of the slots: still at most half full. Without memory for the
  // smaller table the larger one stays.
  void Shrink() { Rehash(capacity_ / 4); }
  bool Rehash(std::size_t capacity);

  void** blocks_ = nullptr;                 // null: free slot
  hostimpl::LiveBlock* records_ = nullptr;   // the record of blocks_[i] at i
  std::size_t capacity_ = 0;  // a power of two, or 0 before the first insert
  std::size_t shift_ = 0;     // 64 - log2(capacity_)
  std::size_t used_ = 0;
};

}  // namespace hostimpl
