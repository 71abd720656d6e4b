// The spline pool's blocks by number and its free slots. A bind takes the
// lowest free pool index; bit sets of the free slots of each block and of the
// blocks with room find it without walking the pool, so binding and looking up
// an entry take the same time at any pool size.
#pragma once

#include <cstddef>
#include <cstdint>

#include "my_standards/core/susi0_growarray.h"
#include "object/splines/pool/gravitation_splinehandler.h"

class SplinePoolSlots {
 public:
  // The block of that number; null beyond the pool.
  TSplineObjectHandlerList* Block(ULONG number) const;
  // The lowest free pool index, appending a block when every block is full;
  // -1 when no block can be allocated. Nothing is taken.
  LONG FindFree();
  void Take(ULONG index);
  void Give(ULONG index);
  // Forgets every block (the caller frees them) and gives the bookkeeping back.
  void Clear();

 private:
  static constexpr std::size_t kBlocksPerWord = 64;

  bool AppendBlock();
  void MarkRoom(std::size_t block, bool room);

  NothrowGrowArray<TSplineObjectHandlerList*> blocks_;
  // Bit b % 64 of word b / 64 is set while block b has a free slot.
  NothrowGrowArray<std::uint64_t> blocks_with_room_;
  // No word below this one has a bit set.
  std::size_t lowest_word_with_room_ = 0;
};
