// The replaced global operators of the module. Linked into the module itself,
// where the version script keeps them local: they serve the module's code and
// never the host process that loads it.
//
// The unit tests link them as well (VANTREL_OPERATORS_SHARE_PROCESS), so that
// the module's deletes reach the host's free and its leaks show in the host's
// live blocks. There they also serve the stand-in host and the test framework,
// whose requests the module cannot tell from its own plain ones: the plain
// forms then take zeroed memory from the C heap, as the module does before the
// host table is bound, so that the host's bookkeeping and injected failures
// see only the module's own positioned requests and direct allocations. Every
// delete form still goes through the host's free, which hands a block it did
// not give out back to the C heap.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "my_standards/core/susi0_alloc.h"

namespace {

#ifdef VANTREL_OPERATORS_SHARE_PROCESS
constexpr bool kPlainFormsUseTheHost = false;
#else
constexpr bool kPlainFormsUseTheHost = true;
#endif

void* PlainAlloc(std::size_t size, LONG kind) {
  if (kPlainFormsUseTheHost) return HostOS_operator_alloc(size, 0, nullptr, kind);
  return std::calloc(1, size == 0 ? 1 : size);
}

void* PlainAllocOrDie(std::size_t size, LONG kind) {
  if (kPlainFormsUseTheHost) return HostOS_operator_alloc_or_die(size, kind);
  void* block = PlainAlloc(size, kind);
  if (!block) {
    std::fprintf(stderr, "vantrel: out of memory (%zu bytes requested)\n", size);
    std::abort();
  }
  return block;
}

}  // namespace

void* operator new(std::size_t size) { return PlainAllocOrDie(size, ALLOC_KIND_NEW); }
void* operator new[](std::size_t size) { return PlainAllocOrDie(size, ALLOC_KIND_NEW_ARRAY); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return PlainAlloc(size, ALLOC_KIND_NEW_NOTHROW);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return PlainAlloc(size, ALLOC_KIND_NEW_ARRAY_NOTHROW);
}

void operator delete(void* p) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete(void* p, std::size_t) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, std::size_t) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
