// The host's function table and its allocator.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hostimpl/alloc_records.h"
#include "large_block_pages.h"
#include "live_blocks.h"
#include "os_table.h"
#include "shader_table.h"
#include "sound_internal.h"

namespace hostimpl {
namespace {

// Built in static storage on first use and never destroyed: modules may
// allocate during static construction and still free blocks while the process
// runs its static destructors. A plain pointer, zero before any code runs,
// spares every allocation the guard of a function-local static; the allocator
// runs on the host's main thread only.
alignas(AllocState) unsigned char g_state_storage[sizeof(AllocState)];
AllocState* g_state = nullptr;

// The construction stays out of line, so that every allocation inlines the
// check alone.
[[gnu::noinline, gnu::cold]] AllocState& MakeState() {
  g_state = new (g_state_storage) AllocState();
  return *g_state;
}

inline AllocState& State() { return g_state ? *g_state : MakeState(); }

// Allocations the C++ runtime refused, as the host program's new handler
// reports them: counted apart from the table's state, since a refusal may
// come on any thread and must not allocate.
std::atomic<std::int64_t> g_runtime_refusals{0};

// Blocks up to this size are taken by malloc and cleared: calloc passes by the
// heap's per-thread cache of small blocks, which makes a small allocation cost
// twice as much. Larger blocks still come from calloc, which gets fresh ones
// already zeroed from the system without touching them; the very large ones
// (a few minutes of sound) then fault in with huge pages.
constexpr std::size_t kClearedByHandLimit = 1024;

void* ZeroFilledBlock(std::size_t size) {
  if (size > kClearedByHandLimit) {
    void* block = std::calloc(1, size);
    hostimpl::AdviseLargeBlockPages(block, size);
    return block;
  }
  void* block = std::malloc(size);
  // The compiler would fold malloc and memset back into calloc; the empty asm
  // hides where the block came from.
  asm volatile("" : "+r"(block));
  if (block) std::memset(block, 0, size);
  return block;
}

bool InjectedFailure(AllocState& s, std::size_t size) {
  if (s.fail_above >= 0 && size > static_cast<std::size_t>(s.fail_above)) return true;
  if (s.fail_countdown > 0 && --s.fail_countdown == 0) return true;
  return false;
}

// Counts a refusal and keeps where it was asked for (failures are rare: the
// copy costs nothing on the way of an allocation that succeeds).
void CountFailure(AllocState& s, const char* where, LONG line) {
  ++s.stats.refused_allocs;
  ++s.stats.failed_allocs;
  const char* name = where ? where : "";
  if (line > 0) {
    std::snprintf(s.stats.last_failure, sizeof s.stats.last_failure, "%s:%ld", name, static_cast<long>(line));
  } else {
    std::snprintf(s.stats.last_failure, sizeof s.stats.last_failure, "%s", name);
  }
}

void* TableAlloc(LONG size, LONG line, const char* file) {
  AllocState& s = State();
  s.stats.last_size = size;
  s.stats.last_line = line;
  // Only the pointer: file names are literals that outlive the call (see hs_os.h).
  s.last_file = file ? file : "";
  if (size < 1) {
    ++s.stats.refused_allocs;
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(size);
  void* p = InjectedFailure(s, bytes) ? nullptr : ZeroFilledBlock(bytes);
  if (p && !s.live.Insert(p, LiveBlock{s.stats.total_allocs + 1, size, line, file})) {
    std::free(p);
    p = nullptr;
  }
  if (!p) {
    CountFailure(s, file, line);
    return nullptr;
  }
  ++s.stats.total_allocs;
  ++s.stats.live_blocks;
  s.stats.live_bytes += size;
  s.stats.peak_live_bytes = std::max(s.stats.peak_live_bytes, s.stats.live_bytes);
  return p;
}

void TableFree(void* block) {
  if (!block) return;
  AllocState& s = State();
  LONG size = 0;
  if (s.live.Take(block, &size)) {
    --s.stats.live_blocks;
    s.stats.live_bytes -= size;
  } else {
    // Module and host share one C heap, so a block that crossed the boundary
    // (a string buffer, say) is still freed correctly; it is only counted.
    ++s.stats.foreign_frees;
  }
  std::free(block);
}

// The newer sounds come with API version 13000.
constexpr const HostSoundTable* SoundTableFor(LONG version) {
  return version >= SOUND_NEWER_API ? &kSoundTable : nullptr;
}

// The crash handler is the host program's: its controls put theirs in.
HostOSTable g_table = {hostimpl::kDefaultApiVersion, 0, &TableAlloc, &TableFree, nullptr, &kShaderTable,
                       SoundTableFor(hostimpl::kDefaultApiVersion)};

}  // namespace

void SetApiVersion(LONG version) {
  g_table.version = version;
  g_table.Sound = SoundTableFor(version);
}
LONG ApiVersion() { return g_table.version; }
HostOSTable* OsTable() { return &g_table; }
AllocState& AllocStateNow() { return State(); }

hostimpl::AllocStats GetAllocStats() {
  const AllocState& s = State();
  hostimpl::AllocStats stats = s.stats;
  const std::int64_t runtime_refusals = g_runtime_refusals.load(std::memory_order_relaxed);
  stats.refused_allocs += runtime_refusals;
  stats.failed_allocs += runtime_refusals;
  // Reading the stats never allocates: plain bytes, truncated to the buffer.
  std::snprintf(stats.last_file, sizeof stats.last_file, "%s", s.last_file);
  return stats;
}

}  // namespace hostimpl

bool hostimpl::RefuseValueStorage(std::size_t size, const char* what) {
  AllocState& s = State();
  // One host allocation like those of the table: the failures injected by
  // number or by size reach it in turn. The memory itself is the value's own
  // (its library frees it), so it is no live block.
  if (!InjectedFailure(s, size)) return false;
  CountFailure(s, what, 0);
  return true;
}

void hostimpl::CountRuntimeRefusal() noexcept { g_runtime_refusals.fetch_add(1, std::memory_order_relaxed); }

void hostimpl::KeepLastAllocationFile() {
  AllocState& s = State();
  if (s.last_file == s.stats.last_file) return;
  std::snprintf(s.stats.last_file, sizeof s.stats.last_file, "%s", s.last_file);
  s.last_file = s.stats.last_file;
}
