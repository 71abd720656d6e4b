// The replaced global operators of the module. Linked only into the module
// itself, where the version script keeps them local: they serve the module's
// code and never the host process that loads it.
#include <new>

#include "my_standards/core/susi0_alloc.h"

void* operator new(std::size_t size) { return HostOS_operator_alloc_or_die(size, ALLOC_KIND_NEW); }
void* operator new[](std::size_t size) { return HostOS_operator_alloc_or_die(size, ALLOC_KIND_NEW_ARRAY); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return HostOS_operator_alloc(size, 0, nullptr, ALLOC_KIND_NEW_NOTHROW);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return HostOS_operator_alloc(size, 0, nullptr, ALLOC_KIND_NEW_ARRAY_NOTHROW);
}

void operator delete(void* p) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete(void* p, std::size_t) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, std::size_t) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
