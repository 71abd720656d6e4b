/*
 * Finds and tracks free pool slots with two levels of 64-bit masks: each block's free_slot_bits
 * marks its free entries, and blocks_with_room_ marks blocks that still have one.
 * lowest_word_with_room_ lets FindFree skip words already known to be empty. FindFree only finds
 * an index; Take and Give flip the slot bit, keep free_count and update the block's room bit.
 * AppendBlock links each new block onto the chain that starts at firstTSplineObjectHandlerList.
 */
#include "object/splines/pool/gravitation_poolslots.h"

#include <algorithm>
#include <bit>

namespace {

constexpr ULONG kEntries = TSplineObjectHandlerList::kEntriesPerBlock;
constexpr std::size_t kBitsPerWord = 64;

bool BitIsSet(const std::uint64_t* words, std::size_t bit) {
  return (words[bit / kBitsPerWord] >> (bit % kBitsPerWord)) & 1u;
}

void SetBit(std::uint64_t* words, std::size_t bit, bool on) {
  const std::uint64_t mask = std::uint64_t{1} << (bit % kBitsPerWord);
  words[bit / kBitsPerWord] = on ? words[bit / kBitsPerWord] | mask : words[bit / kBitsPerWord] & ~mask;
}

// The lowest free slot of a block that has one.
std::size_t LowestFreeSlot(const TSplineObjectHandlerList& block) {
  std::size_t word = 0;
  while (block.free_slot_bits[word] == 0) ++word;
  // Example: words 0 is 0 and word 1 is 0b1000, giving slot 64 + 3 = 67.
  return word * kBitsPerWord + static_cast<std::size_t>(std::countr_zero(block.free_slot_bits[word]));
}

}  // namespace

TSplineObjectHandlerList* SplinePoolSlots::Block(ULONG number) const {
  return number < blocks_.Size() ? blocks_[number] : nullptr;
}

LONG SplinePoolSlots::FindFree() {
  std::size_t word = lowest_word_with_room_;
  while (word < blocks_with_room_.Size() && blocks_with_room_[word] == 0) ++word;
  // Storing the scan result keeps later searches from rescanning empty words.
  lowest_word_with_room_ = word;
  if (word == blocks_with_room_.Size()) {
    if (!AppendBlock()) {
      // A pool without blocks keeps no bookkeeping either.
      if (blocks_.Size() == 0) Clear();
      return -1;
    }
    // The new block is the last one, and AppendBlock set its bit. Example: with blocks 0..63 all
    // full, block 64 lands in word 1.
    word = (blocks_.Size() - 1) / kBlocksPerWord;
  }
  // Example: word 0 with lowest set bit 2 gives block 2; the index is 2 * kEntries plus that
  // block's lowest free slot.
  const std::size_t block = word * kBlocksPerWord + static_cast<std::size_t>(std::countr_zero(blocks_with_room_[word]));
  return static_cast<LONG>(block * kEntries + LowestFreeSlot(*blocks_[block]));
}

void SplinePoolSlots::Take(ULONG index) {
  TSplineObjectHandlerList* block = blocks_[index / kEntries];
  SetBit(block->free_slot_bits, index % kEntries, false);
  if (--block->free_count == 0) MarkRoom(index / kEntries, false);
}

void SplinePoolSlots::Give(ULONG index) {
  TSplineObjectHandlerList* block = blocks_[index / kEntries];
  // Returning early keeps free_count from counting the same slot twice.
  if (BitIsSet(block->free_slot_bits, index % kEntries)) return;  // free already: counted once
  SetBit(block->free_slot_bits, index % kEntries, true);
  ++block->free_count;
  MarkRoom(index / kEntries, true);
}

void SplinePoolSlots::Clear() {
  blocks_.Clear();
  blocks_with_room_.Clear();
  lowest_word_with_room_ = 0;
}

bool SplinePoolSlots::AppendBlock() {
  const std::size_t number = blocks_.Size();
  // Both arrays get room before the block is made, so a block that was created is always recorded
  // and linked.
  if (!blocks_.Reserve(number + 1) || !blocks_with_room_.Reserve(number / kBlocksPerWord + 1)) return false;
  TSplineObjectHandlerList* block = create_TSplineObjectHandlerList();
  if (!block) return false;
  if (number == 0) {
    firstTSplineObjectHandlerList = block;
  } else {
    blocks_[number - 1]->next = block;
  }
  blocks_.Append(block);  // room reserved above
  // A block whose number is a multiple of 64 starts a new word of room bits.
  if (number % kBlocksPerWord == 0) blocks_with_room_.Append(0);
  MarkRoom(number, true);
  return true;
}

void SplinePoolSlots::MarkRoom(std::size_t block, bool room) {
  SetBit(&blocks_with_room_[0], block, room);
  // Lowering the hint when a room bit appears keeps the rule that no earlier word has a set bit.
  if (room) lowest_word_with_room_ = std::min(lowest_word_with_room_, block / kBlocksPerWord);
}
