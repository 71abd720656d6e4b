// The host's function table, its allocator and its crash-report chain.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <unordered_map>

#include "hostctl/host.h"
#include "shader_table.h"

namespace hostctl {
namespace {

// The live-block map must not allocate through operator new: a process that
// routes operator new into this allocator would otherwise recurse.
template <typename T>
struct MallocAllocator {
  using value_type = T;
  MallocAllocator() = default;
  template <typename U>
  MallocAllocator(const MallocAllocator<U>&) {}  // NOLINT(google-explicit-constructor)
  T* allocate(std::size_t n) {
    void* p = std::malloc(n * sizeof(T));
    if (!p) std::abort();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) { std::free(p); }
  template <typename U>
  bool operator==(const MallocAllocator<U>&) const { return true; }
};

using LiveMap = std::unordered_map<void*, LiveBlock, std::hash<void*>, std::equal_to<void*>,
                                   MallocAllocator<std::pair<void* const, LiveBlock>>>;

struct AllocState {
  LiveMap live;
  AllocStats stats;
  std::int64_t fail_countdown = 0;  // > 0: the allocation that brings it to 0 fails
  LONG fail_above = -1;
};

// Built in malloc'd memory and never destroyed: modules may still free blocks
// while the process runs its static destructors.
AllocState& State() {
  static AllocState* s = new (std::malloc(sizeof(AllocState))) AllocState();
  return *s;
}

bool InjectedFailure(LONG size) {
  AllocState& s = State();
  if (s.fail_above >= 0 && size > s.fail_above) return true;
  if (s.fail_countdown > 0 && --s.fail_countdown == 0) return true;
  return false;
}

void* TableAlloc(LONG size, LONG line, const char* file) {
  AllocState& s = State();
  s.stats.last_size = size;
  s.stats.last_line = line;
  // No std::string here: this may run inside operator new.
  std::snprintf(s.stats.last_file, sizeof s.stats.last_file, "%s", file ? file : "");
  if (size < 1 || InjectedFailure(size)) {
    ++s.stats.refused_allocs;
    return nullptr;
  }
  void* p = std::calloc(1, static_cast<std::size_t>(size));
  if (!p) {
    ++s.stats.refused_allocs;
    return nullptr;
  }
  ++s.stats.total_allocs;
  s.live.emplace(p, LiveBlock{s.stats.total_allocs, size, line, file});
  ++s.stats.live_blocks;
  s.stats.live_bytes += size;
  return p;
}

void TableFree(void* block) {
  if (!block) return;
  AllocState& s = State();
  auto it = s.live.find(block);
  if (it != s.live.end()) {
    --s.stats.live_blocks;
    s.stats.live_bytes -= it->second.size;
    s.live.erase(it);
  } else {
    // Module and host share one C heap, so a block that crossed the boundary
    // (a string buffer, say) is still freed correctly; it is only counted.
    ++s.stats.foreign_frees;
  }
  std::free(block);
}

std::vector<std::string>& Reports() {
  static std::vector<std::string> reports;
  return reports;
}

HostOSTable g_table = {kDefaultApiVersion, 0, &TableAlloc, &TableFree, &HostCrashHandler, &kShaderTable};

}  // namespace

void SetApiVersion(LONG version) { g_table.version = version; }
LONG ApiVersion() { return g_table.version; }
HostOSTable* OsTable() { return &g_table; }

AllocStats GetAllocStats() { return State().stats; }
std::vector<LiveBlock> LiveBlocksSince(std::int64_t serial) {
  // Gathered in malloc'd memory first: should the answer's memory come from
  // this allocator, the map must not change while it is walked.
  std::vector<LiveBlock, MallocAllocator<LiveBlock>> found;
  for (const auto& entry : State().live) {
    if (entry.second.serial > serial) found.push_back(entry.second);
  }
  std::sort(found.begin(), found.end(), [](const LiveBlock& a, const LiveBlock& b) { return a.serial < b.serial; });
  return std::vector<LiveBlock>(found.begin(), found.end());
}
void FailAllocationNumber(std::int64_t n) { State().fail_countdown = n > 0 ? n : 0; }
void FailAllocationsAbove(LONG size) { State().fail_above = size; }
void ClearAllocationFailures() {
  State().fail_countdown = 0;
  State().fail_above = -1;
}

void RaiseCrash(const char* info) {
  if (!g_table.CrashHandler) return;
  std::string text(info ? info : "");
  g_table.CrashHandler(text.data());
}
void HostCrashHandler(char* info) { Reports().emplace_back(info ? info : ""); }
const std::vector<std::string>& CrashReports() { return Reports(); }
void ClearCrashReports() { Reports().clear(); }

}  // namespace hostctl
