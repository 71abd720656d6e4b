#include "my_standards/core/susi0_memory.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/text/susi0_format.h"

namespace {
// Fixed site numbers the host's allocation records show for these blocks; they
// name the request, not a line of this file, so they stay put across edits.
constexpr LONG kGeAllocSite = 4717;
constexpr LONG kGeAllocNCSite = 4752;
constexpr LONG kIndexArrayZeroedSite = 2522;
constexpr LONG kIndexArrayCountUpSite = 2528;
constexpr LONG kIndexArrayFillSite = 2547;
constexpr LONG kIndexArrayCopySite = 2585;

LONG* new_index_array(LONG count, LONG site) {
  if (count < 1) return nullptr;
  return new (std::nothrow, site, __FILE__) LONG[static_cast<std::size_t>(count)]();
}

// value + (i - first) for i from max(first, 0) while i <= last and i < count.
// The numbers are those of the LONG the caller gets back, wrapping as LONGs do.
void fill_positions(LONG* array, LONG count, LONG value, LONG step, LONG first, LONG last) {
  const auto end = static_cast<LONG>(std::min<LLONG>(LLONG{last} + 1, count));
  for (LONG i = std::max<LONG>(first, 0); i < end; ++i) {
    const ULONG offset = static_cast<ULONG>(i) - static_cast<ULONG>(first);
    array[i] = static_cast<LONG>(static_cast<ULONG>(value) + static_cast<ULONG>(step) * offset);
  }
}

}  // namespace

void* call_GeAlloc(LONG, LONG size) {
  return HostOS_punkt_Ge_pfeil_Alloc(size, kGeAllocSite, __FILE__, ALLOC_KIND_DIRECT);
}

void* call_GeAllocNC(LONG, LONG size) {
  return HostOS_punkt_Ge_pfeil_Alloc(size, kGeAllocNCSite, __FILE__, ALLOC_KIND_DIRECT);
}

LONG* alloc_indexarray(LONG count, LONG mode, LONG value, LONG first, LONG last) {
  switch (mode) {
    case INDEXARRAY_ZEROED:
      return new_index_array(count, kIndexArrayZeroedSite);
    case INDEXARRAY_COUNT_UP: {
      LONG* array = new_index_array(count, kIndexArrayCountUpSite);
      if (array) fill_positions(array, count, value, 1, first, last);
      return array;
    }
    case INDEXARRAY_FILL: {
      LONG* array = new_index_array(count, kIndexArrayFillSite);
      // A fill with 0 leaves the array as the host handed it over.
      if (array && value != 0) fill_positions(array, count, value, 0, first, last);
      return array;
    }
    default:
      return nullptr;
  }
}

LONG* alloc_copy_indexarray(LONG count, LONG mode, const LONG* source) {
  if (mode != INDEXARRAY_COPY || !source) return nullptr;
  LONG* array = new_index_array(count, kIndexArrayCopySite);
  if (array) std::memcpy(array, source, sizeof(LONG) * static_cast<std::size_t>(count));
  return array;
}

void _call_gDelete(LONG, void* block) { HostOS_punkt_Ge_pfeil_Free(block); }

void* get_1024_bytes_boundary(void* p) {
  const auto address = reinterpret_cast<std::uintptr_t>(p);
  return reinterpret_cast<void*>((address + 1024) & ~std::uintptr_t{1023});
}

LONG go_markalloc_mem(LONG v) { return v; }

void deb_print_memtransactionnumber(LONG) {
  static LONG num = 0;
  const LONG value = num;
  num = static_cast<LONG>(static_cast<ULONG>(num) + 1u);
  (void)pretty_long(value, 5, "*");
}
