/*
 * Sends every module allocation through one function to the bound host table's Alloc, or to
 * std::calloc before that table is bound, and sends frees to the host's Free or std::free the same
 * way. Each null answer from an actual request is counted per thread for AllocationFailureWatch.
 * Once the enabled flag is set, the narrow-size form also counts each allocation in galnum. The
 * positioned operator new forms go through HostOS_operator_alloc, which adjusts the size first,
 * and their matching delete forms return blocks through the same free hook.
 */
#include "my_standards/core/susi0_alloc.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_os.h"
#include "hostsdk/hs_string.h"

LONG HostOS_punkt_Ge_pfeil_Alloc_enabled = 0;
LONG recursion_laeuft = 0;
LONG galnum = -1;

namespace {
// Per thread: a watch asks whether its own step met a refusal, and another
// thread's evaluation meeting one at the same time must not count for it.
[[gnu::tls_model("initial-exec")]] thread_local LLONG t_refused = 0;

// Before the host table is bound (static construction at load) the module
// takes zero-filled memory from the C heap the host shares with it.
void* HostAllocate(LONG size, LONG line, const char* file) {
  // A size below 1 is answered with null without asking anyone, and it does not count as a host
  // refusal.
  if (size < 1) return nullptr;
  void* block = t_HostOS && t_HostOS->Alloc ? t_HostOS->Alloc(size, line, file)
                                            : std::calloc(1, static_cast<std::size_t>(size));
  // Only a null from a real request counts, and only on this thread.
  if (!block) ++t_refused;
  return block;
}
}  // namespace

LLONG host_allocations_refused() { return t_refused; }

void note_host_allocation_refused() { ++t_refused; }

void* refuse_block_past_limit() {
  GeBuildPassedLimit(String("a block of its memory would pass 2147483647 bytes"));
  return nullptr;
}

void* HostOS_punkt_Ge_pfeil_Alloc(LONG size, LONG line, const char* file, LONG kind) {
  (void)kind;  // tells which entry asked; the host never sees it
  // Before counting is switched on, or while a counted allocation is already under way, the block
  // is handed out uncounted.
  if (HostOS_punkt_Ge_pfeil_Alloc_enabled == 0 || recursion_laeuft) {
    return HostAllocate(size, line, file);
  }
  recursion_laeuft = 1;
  void* block = HostAllocate(size, line, file);
  // galnum starts at -1, so after the first counted allocation it reads 0.
  ++galnum;
  recursion_laeuft = 0;
  return block;
}

void* HostOS_punkt_Ge_pfeil_Alloc(LLONG size, int line, const char* file, LONG kind) {
  (void)kind;
  if (size < 0) return nullptr;
  // For example, 3000000000 bytes exceeds 2147483647, so the host is never asked and the refusal
  // counter stays unchanged.
  if (size > MAXLONGl) return refuse_block_past_limit();
  return HostAllocate(static_cast<LONG>(size), line, file);
}

void set_HostOS_punkt_Ge_pfeil_Alloc_enabled(int on) { HostOS_punkt_Ge_pfeil_Alloc_enabled = on; }

void HostOS_punkt_Ge_pfeil_Free(void* block) {
  if (!block) return;
  if (t_HostOS && t_HostOS->Free) {
    t_HostOS->Free(block);
  } else {
    std::free(block);
  }
}

void* HostOS_operator_alloc(std::size_t size, LONG line, const char* file, LONG kind) {
  // operator new must give a distinct non-null block even for size 0, so it asks for 1 byte.
  if (size == 0) size = 1;
  // The comparison is done in size_t before narrowing, so a huge size cannot wrap into a small
  // LONG.
  if (size > static_cast<std::size_t>(MAXLONGl)) return refuse_block_past_limit();
  return HostOS_punkt_Ge_pfeil_Alloc(static_cast<LONG>(size), line, file, kind);
}

void* HostOS_operator_alloc_or_die(std::size_t size, LONG kind) {
  void* block = HostOS_operator_alloc(size, 0, nullptr, kind);
  if (!block) {
    std::fprintf(stderr, "vantrel: out of memory (%zu bytes requested)\n", size);
    std::abort();
  }
  return block;
}

void* operator new(std::size_t size, const std::nothrow_t&, LONG line, const char* file) noexcept {
  return HostOS_operator_alloc(size, line, file, ALLOC_KIND_NEW_POS);
}
void* operator new(std::size_t size, const std::nothrow_t&, LONG line, const char* file, int) noexcept {
  return HostOS_operator_alloc(size, line, file, ALLOC_KIND_NEW_POS_EXTRA);
}
void* operator new[](std::size_t size, const std::nothrow_t&, LONG line, const char* file) noexcept {
  return HostOS_operator_alloc(size, line, file, ALLOC_KIND_NEW_ARRAY_POS);
}
void* operator new[](std::size_t size, const std::nothrow_t&, LONG line, const char* file, int) noexcept {
  return HostOS_operator_alloc(size, line, file, ALLOC_KIND_NEW_ARRAY_POS_EXTRA);
}
// The language calls these placement deletes only when a constructor throws after the matching
// positioned new; they free through the same hook.
void operator delete(void* p, const std::nothrow_t&, LONG, const char*) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete(void* p, const std::nothrow_t&, LONG, const char*, int) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, const std::nothrow_t&, LONG, const char*) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
void operator delete[](void* p, const std::nothrow_t&, LONG, const char*, int) noexcept { HostOS_punkt_Ge_pfeil_Free(p); }
