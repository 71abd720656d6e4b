// How the process heap treats freed memory, set once when the host library
// loads. Host and module share the C heap, and every evaluation frees what the
// last one made before it makes as much again. With the C library's own
// policy the heap hands its freed top back to the system, and blocks above a
// threshold that moves with use are mapped and unmapped one by one: the next
// evaluation then takes a page fault for every page it writes, which in a
// large scene costs more than the evaluation itself. The host keeps its heap
// for the next evaluation, as a host's own memory manager does; only blocks
// larger than any one scene needs (a few minutes of sound) are still mapped
// and returned when freed.
#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace hostimpl {
namespace {

#if defined(M_TRIM_THRESHOLD) && defined(M_MMAP_THRESHOLD)
// Free memory at the top of the heap beyond this goes back to the system.
constexpr int kKeptFreeTop = 256 << 20;
// Blocks of this size and more are mapped on their own (the largest the C
// library allows for the threshold).
constexpr int kOwnMappingFrom = 32 << 20;

struct HeapPolicy {
  // Refused settings leave the C library's own policy, which works as well,
  // only slower.
  HeapPolicy() {
    (void)mallopt(M_TRIM_THRESHOLD, kKeptFreeTop);
    (void)mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
  }
};

const HeapPolicy g_heap_policy;
#endif

}  // namespace
}  // namespace hostimpl
