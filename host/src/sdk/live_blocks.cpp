/*
 * Moves the live-block table into zeroed arrays of a new capacity, in which every slot starts
 * free, and reinserts each old record by probing from its home slot in the new table.
 */
#include "live_blocks.h"

#include <bit>
#include <cstdlib>

namespace hostimpl {

LiveBlocks::~LiveBlocks() {
  std::free(blocks_);
  std::free(records_);
}

// `capacity` must be a power of two for the mask and the shift. On failure the old table stays
// intact.
bool LiveBlocks::Rehash(std::size_t capacity) {
  auto* blocks = static_cast<void**>(std::calloc(capacity, sizeof(void*)));
  auto* records = static_cast<hostimpl::LiveBlock*>(std::calloc(capacity, sizeof(hostimpl::LiveBlock)));
  if (!blocks || !records) {
    std::free(blocks);
    std::free(records);
    return false;
  }
  void** old_blocks = blocks_;
  hostimpl::LiveBlock* old_records = records_;
  const std::size_t old_capacity = capacity_;
  blocks_ = blocks;
  records_ = records;
  capacity_ = capacity;
  // Capacity 1024 has 10 trailing zeros, giving a shift of 54, so Home takes the product's top 10
  // bits, 0 to 1023. The fields change before Find runs because Find probes the new arrays.
  shift_ = 64 - static_cast<std::size_t>(std::countr_zero(capacity));
  for (std::size_t i = 0; i < old_capacity; ++i) {
    if (!old_blocks[i]) continue;
    const std::size_t slot = Find(old_blocks[i]);
    blocks_[slot] = old_blocks[i];
    records_[slot] = old_records[i];
  }
  std::free(old_blocks);
  std::free(old_records);
  return true;
}

}  // namespace hostimpl
