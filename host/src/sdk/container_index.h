// Where a container's index looks for an ID first. The IDs come from scene
// files, so a fixed hash would let a file choose IDs that all land on
// neighbouring slots and turn every lookup into a walk along them: the hash is
// keyed with a number drawn once per process, which a file cannot know.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostsdk/hs_types.h"

namespace hostimpl {

// The process's key for container indexes.
std::uint64_t ContainerIndexKey();

// Slots the container indexes of this thread have looked at, in lookups and
// inserts, while counting was on (below): what a set of IDs costs an index,
// which tells IDs that crowd its slots from IDs that spread.
std::uint64_t ContainerIndexProbes();

// Turns the count above on for every thread while one lives. It is off
// otherwise, so that a lookup of the host's containers pays nothing for it.
class ContainerIndexProbeCount {
 public:
  ContainerIndexProbeCount();
  ~ContainerIndexProbeCount();
  ContainerIndexProbeCount(const ContainerIndexProbeCount&) = delete;
  ContainerIndexProbeCount& operator=(const ContainerIndexProbeCount&) = delete;
};

// The slot under `mask` (a table size less one) of id for `key`: a full
// 64-bit mix of id and key, so every bit of both reaches every slot bit.
inline std::size_t ContainerIndexSlot(LONG id, std::uint64_t key, std::size_t mask) {
  std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(id)) + key;
  h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
  h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
  h ^= h >> 31;
  return static_cast<std::size_t>(h) & mask;
}

}  // namespace hostimpl
