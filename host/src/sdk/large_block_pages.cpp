#include "large_block_pages.h"

#include <cstdint>

#if __has_include(<sys/mman.h>)
#include <sys/mman.h>
#endif

namespace hostimpl {

void AdviseLargeBlockPages(void* block, std::size_t size) {
#if defined(MADV_HUGEPAGE)
  // The usual huge page; blocks smaller than two of them gain little.
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20U;
  if (!block || size < 2 * kHugePage) return;
  const auto begin = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
  const std::uintptr_t end = (begin + size) & ~(kHugePage - 1);
  // Refused advice leaves small pages, which serve as well, only slower.
  if (end > first) (void)madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
  (void)block;
  (void)size;
#endif
}

}  // namespace hostimpl
