// Every block the module takes comes from the host allocator through one hook,
// which hands the host the size and source position of each request. All
// forms of the global operators new and new[] end there too, and every delete
// form reaches the host's free.
//
// Module code allocates with the nothrow forms and checks the answer:
//   T* p = new (std::nothrow, __LINE__, __FILE__) T;   // kind 80
// The plain throwing forms end the process with a message when memory runs
// out instead of handing null to code that assumes an object.
#pragma once

#include <cstddef>
#include <new>

#include "hostsdk/hs_types.h"

// Allocation kinds: which entry asked for the memory. They never reach the host.
enum : LONG {
  ALLOC_KIND_DIRECT = 0,
  ALLOC_KIND_NEW = 16,
  ALLOC_KIND_NEW_NOTHROW = 32,
  ALLOC_KIND_NEW_ARRAY = 48,
  ALLOC_KIND_NEW_ARRAY_NOTHROW = 64,
  ALLOC_KIND_NEW_POS = 80,
  ALLOC_KIND_NEW_POS_EXTRA = 96,
  ALLOC_KIND_NEW_ARRAY_POS = 112,
  ALLOC_KIND_NEW_ARRAY_POS_EXTRA = 128,
};

// Counting switch: 0 at load, set to 1 as the very last step of registration.
extern LONG HostOS_punkt_Ge_pfeil_Alloc_enabled;
// 1 while a counted allocation is under way.
extern LONG recursion_laeuft;
// Counted allocations minus one; nothing in the module reads it.
extern LONG galnum;

// Zero-filled block from the host, or null. Sizes below 1 are refused.
void* HostOS_punkt_Ge_pfeil_Alloc(LONG size, LONG line, const char* file, LONG kind);
// The wide-size form: counts nothing; sizes outside 0..2^31-1 are refused
// rather than cut to their low 32 bits.
void* HostOS_punkt_Ge_pfeil_Alloc(LLONG size, int line, const char* file, LONG kind);
void set_HostOS_punkt_Ge_pfeil_Alloc_enabled(int on);
// Gives a block from the hook back to the host; null is harmless.
void HostOS_punkt_Ge_pfeil_Free(void* block);

// The largest block the host hands out is 2^31-1 bytes. A request past it
// is refused without asking the host, which then never hears of it: a
// generator's build that asked is reported to the host as having given up on
// that limit (outside a build nothing is reported). Answers null.
void* refuse_block_past_limit();

// The allocations the host refused the module on this thread since it
// started (or since the module loaded, for the thread that loaded it).
LLONG host_allocations_refused();
// Counts a refusal the hook never saw: the host answered a request for a
// scene-graph node or a clone with null, and the step that asked knows it
// was for want of memory. A watch then sees it as any other refusal.
void note_host_allocation_refused();
// The host's answer to such a request (a node, or whether it could resize
// one), with a refusal noted when it is null or FALSE.
template <class Answer>
Answer note_if_refused(Answer answer) {
  if (!answer) note_host_allocation_refused();
  return answer;
}

// Notes whether the host refused one of the module's allocations on this
// thread while it lives: a step made of many smaller ones, some of which
// answer a refusal by leaving something out, learns from it that its result
// is not whole. Refusals met by other threads meanwhile do not count.
class AllocationFailureWatch {
 public:
  AllocationFailureWatch() : start_(host_allocations_refused()) {}
  bool failed() const { return host_allocations_refused() != start_; }

 private:
  LLONG start_;
};

// Takes the current value of a module-wide serial counter and moves the
// counter on, wrapping at the end of the 32-bit range instead of overflowing.
inline LONG take_serial(LONG& counter) {
  const LONG serial = counter;
  counter = static_cast<LONG>(static_cast<ULONG>(counter) + 1U);
  return serial;
}

// Front end of every operator form: size 0 asks for 1 byte, sizes beyond the
// host's 32-bit range answer null.
void* HostOS_operator_alloc(std::size_t size, LONG line, const char* file, LONG kind);
// Front end of the throwing forms: never answers null.
void* HostOS_operator_alloc_or_die(std::size_t size, LONG kind);

// The module's own operator forms with a source position (kinds 80 to 128).
void* operator new(std::size_t size, const std::nothrow_t&, LONG line, const char* file) noexcept;
void* operator new(std::size_t size, const std::nothrow_t&, LONG line, const char* file, int extra) noexcept;
void* operator new[](std::size_t size, const std::nothrow_t&, LONG line, const char* file) noexcept;
void* operator new[](std::size_t size, const std::nothrow_t&, LONG line, const char* file, int extra) noexcept;
void operator delete(void* p, const std::nothrow_t&, LONG line, const char* file) noexcept;
void operator delete(void* p, const std::nothrow_t&, LONG line, const char* file, int extra) noexcept;
void operator delete[](void* p, const std::nothrow_t&, LONG line, const char* file) noexcept;
void operator delete[](void* p, const std::nothrow_t&, LONG line, const char* file, int extra) noexcept;
