// The host's particle system: a document's master system, the groups its
// particle sources list, and the library that reaches both.
#include <algorithm>
#include <mutex>
#include <new>

#include "hostimpl/alloc_records.h"
#include "hostimpl/particle_records.h"
#include "os_table.h"
#include "scene_internal.h"
#include "tide_state.h"

// Owns a run of particle nodes chained through next, so a reader walks from First() until next is
// null.
class TideGroup {
 public:
  explicit TideGroup(std::vector<TideParticleNode> nodes) : nodes_(std::move(nodes)) {
    // The links point into nodes_'s own buffer, which is why nodes_ must never be resized. The
    // vector is moved in before linking, so the addresses are final.
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
  }
  const TideParticleNode* First() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  std::vector<TideParticleNode> nodes_;  // never resized after the links are made
};

// A group array lives in host table blocks, so what a sender forgets to free
// shows among the live blocks.
class TideGroupArray {
 public:
  TideGroup** entries = nullptr;
  LONG count = 0;
};

namespace {

// Node data of a document's master system: particles by index, and the groups it owns. Group
// arrays and lists receive raw pointers to these groups.
class TideMaster : public SceneHookData {
 public:
  std::vector<hostimpl::TideParticleSpec> particles;
  std::vector<std::unique_ptr<TideGroup>> groups;

  const hostimpl::TideParticleSpec* Particle(LONG i) const {
    return i >= 0 && static_cast<size_t>(i) < particles.size() ? &particles[i] : nullptr;
  }
};

// One state shared by the library functions, AnswerTideGroups and the controls through
// TideStateNow.
hostimpl::TideState& State() {
  static hostimpl::TideState state;
  return state;
}

// Accepts a hook only if it is of type ID_TIDE_MASTER and its node data really is a TideMaster.
// Otherwise it returns null, which each library call turns into 0 or an empty answer.
TideMaster* MasterOf(BaseSceneHook* hook) {
  return hook && hook->GetType() == ID_TIDE_MASTER ? dynamic_cast<TideMaster*>(hook->GetNodeData()) : nullptr;
}

// Blocks come from the OS table tagged with this file and line, so they are counted among its live
// blocks.
void* TableAlloc(size_t size) { return hostimpl::OsTable()->Alloc(static_cast<LONG>(size), __LINE__, __FILE__); }
void TableFree(void* block) { hostimpl::OsTable()->Free(block); }

LONG LibGetParticleCount(BaseSceneHook* master) {
  TideMaster* m = MasterOf(master);
  return m ? static_cast<LONG>(m->particles.size()) : 0;
}

LVector LibGetPosition(BaseSceneHook* master, LONG i) {
  TideMaster* m = MasterOf(master);
  const hostimpl::TideParticleSpec* p = m ? m->Particle(i) : nullptr;
  return p ? p->position : LVector();
}

// A null master or an index outside 0..particles.size()-1 gives 0, as GetPosition gives a default
// LVector.
LONG LibGetTrackFlag(BaseSceneHook* master, LONG i) {
  TideMaster* m = MasterOf(master);
  const hostimpl::TideParticleSpec* p = m ? m->Particle(i) : nullptr;
  return p ? p->track_flag : 0;
}

TideGroupArray* LibAllocGroupArray() {
  void* block = TableAlloc(sizeof(TideGroupArray));
  if (!block) return nullptr;
  std::lock_guard<std::mutex> guard(State().lock);
  ++State().live_group_arrays;
  // The array is built in place in the table block. The live counter rises under the state lock.
  return new (block) TideGroupArray;
}

// Frees the entries block and then the array itself, nulls the caller's pointer, and lowers the
// live counter. A null array does nothing.
void LibFreeGroupArray(TideGroupArray*& array) {
  if (!array) return;
  TableFree(array->entries);
  array->~TideGroupArray();
  TableFree(array);
  array = nullptr;
  std::lock_guard<std::mutex> guard(State().lock);
  --State().live_group_arrays;
}

LONG LibGetGroupArrayCount(const TideGroupArray* array) { return array ? array->count : 0; }

TideGroup* LibGetGroupArrayEntry(const TideGroupArray* array, LONG i) {
  // An index outside 0..count-1 or a null array gives null rather than reading the block.
  return array && i >= 0 && i < array->count ? array->entries[i] : nullptr;
}

const TideParticleNode* LibGetFirstNode(const TideGroup* group) { return group ? group->First() : nullptr; }

// Handed out by TideLibraryRecord through its head member, with the record size taken from the
// whole struct.
TideLibrary g_library = {
    .head = {},
    .GetParticleCount = &LibGetParticleCount,
    .GetPosition = &LibGetPosition,
    .GetTrackFlag = &LibGetTrackFlag,
    .AllocGroupArray = &LibAllocGroupArray,
    .FreeGroupArray = &LibFreeGroupArray,
    .GetGroupArrayCount = &LibGetGroupArrayCount,
    .GetGroupArrayEntry = &LibGetGroupArrayEntry,
    .GetFirstNode = &LibGetFirstNode,
};

// The groups a source lists: null for an index outside its master's groups.
std::vector<TideGroup*> ListedGroups(BaseObject& source, const TideMaster& master) {
  const BaseContainer* bc = source.GetDataInstance();
  // The listed count is clamped to 0..100000. Each slot whose index is missing (-1) or beyond the
  // master's groups becomes null: indices 1 and 7 on a master with 3 groups give {groups[1],
  // null}.
  const LONG count = std::clamp<LONG>(bc->GetLong(TIDESOURCE_GROUP_COUNT), 0, 100000);
  std::vector<TideGroup*> listed;
  for (LONG g = 0; g < count; ++g) {
    const LONG index = bc->GetLong(TIDESOURCE_GROUP_FIRST + g, -1);
    const bool inside = index >= 0 && static_cast<size_t>(index) < master.groups.size();
    listed.push_back(inside ? master.groups[index].get() : nullptr);
  }
  return listed;
}

// Copies the pointers into a new table block; null for none or no memory.
TideGroup** GroupBlock(const std::vector<TideGroup*>& listed) {
  // An empty list allocates nothing and yields null, which callers treat as success.
  if (listed.empty()) return nullptr;
  auto** block = static_cast<TideGroup**>(TableAlloc(listed.size() * sizeof(TideGroup*)));
  if (block) std::copy(listed.begin(), listed.end(), block);
  return block;
}

Bool FillGroups(const TideGroupRequest& request, const std::vector<TideGroup*>& listed) {
  if (!request.groups) return FALSE;
  if (request.request == TIDE_REQUEST_GROUP_ARRAY) {
    auto* array = static_cast<TideGroupArray*>(request.groups);
    // The new block is made before the old entries are freed, so running out of memory leaves the
    // array as it was. An empty list sets entries to null and count to 0, and succeeds.
    TideGroup** block = GroupBlock(listed);
    if (!block && !listed.empty()) return FALSE;
    TableFree(array->entries);
    array->entries = block;
    array->count = static_cast<LONG>(listed.size());
    return TRUE;
  }
  if (request.request == TIDE_REQUEST_GROUP_LIST) {
    auto* list = static_cast<TideGroupList*>(request.groups);
    list->groups = GroupBlock(listed);
    // On a failed allocation the count is 0 and the answer is FALSE. Nothing listed answers TRUE
    // with a null block.
    list->count = list->groups ? static_cast<LONG>(listed.size()) : 0;
    return list->groups || listed.empty();
  }
  return FALSE;
}

}  // namespace

HostLibrary* hostimpl::TideLibraryRecord(LONG* record_size) {
  // While the library is not installed, the answer is null and record_size is left unwritten.
  // Otherwise record_size must point to writable memory.
  if (!State().installed) return nullptr;
  *record_size = static_cast<LONG>(sizeof g_library);
  return &g_library.head;
}

Bool AnswerTideGroups(HostAtom& node, void* data) {
  auto* source = dynamic_cast<BaseObject*>(&node);
  auto* request = static_cast<TideGroupRequest*>(data);
  // Every request kind is recorded before the document is checked, so failing requests are counted
  // too.
  if (!source || !request) return FALSE;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    State().requests.push_back(request->request);
  }
  BaseDocument* doc = source->GetDocument();
  BaseSceneHook* hook = doc ? doc->FindSceneHook(ID_TIDE_MASTER) : nullptr;
  TideMaster* master = MasterOf(hook);
  // The request must name exactly this document's master hook. A master belonging to another
  // document is refused.
  if (!master || request->master != hook) return FALSE;
  return FillGroups(*request, ListedGroups(*source, *master));
}

namespace hostimpl {

bool SetTideSystem(BaseDocument* doc, const std::vector<hostimpl::TideParticleSpec>& particles,
                   const std::vector<std::vector<LONG>>& groups) {
  if (!doc) return false;
  auto* master = new (std::nothrow) TideMaster;
  if (!master) return false;
  master->particles = particles;
  // Each inner list of numbers becomes one group whose nodes are chained in the same order.
  for (const std::vector<LONG>& numbers : groups) {
    std::vector<TideParticleNode> nodes;
    for (LONG n : numbers) nodes.push_back(TideParticleNode{n, nullptr});
    master->groups.push_back(std::make_unique<TideGroup>(std::move(nodes)));
  }
  auto hook = std::unique_ptr<BaseSceneHook>(new (std::nothrow) BaseSceneHook(ID_TIDE_MASTER, master, doc));
  if (!hook) {
    // The hook was never made, so the master has no owner and is deleted here.
    delete master;
    return false;
  }
  auto& hooks = HostNodeAccess::SceneHooks(*doc);
  // Any earlier master hooks are removed first, so the document holds exactly one master and
  // FindSceneHook finds the new one.
  std::erase_if(hooks, [](const auto& h) { return h->GetType() == ID_TIDE_MASTER; });
  hooks.push_back(std::move(hook));
  return true;
}

TideState& TideStateNow() { return State(); }

}  // namespace hostimpl
