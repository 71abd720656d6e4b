/*
 * Holds typed values (GeData) and ID-keyed containers of them (BaseContainer); copies of a
 * container share one reference-counted block of entries until one of them writes. Every write
 * goes through OwnEntries, which gives the container a block of its own, copying a shared one
 * first. Handing out a writable pointer also pins the block, so later copies take their own
 * entries instead of sharing. Entries keep insertion order, and from 32 entries on a block also
 * keeps an open-addressing index whose hash is keyed once per process. The index's probes can be
 * counted per thread while a ContainerIndexProbeCount lives.
 */
#include "hostsdk/hs_container.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <chrono>
#include <exception>
#include <new>
#include <random>

#include "container_index.h"
#include "hostsdk/hs_object.h"
#include "scene_internal.h"

std::uint64_t hostimpl::ContainerIndexKey() {
  // Drawn on the first call only: the static's initialiser runs once even with concurrent callers,
  // so every index in the process hashes with the same key.
  static const std::uint64_t key = [] {
    try {
      std::random_device device;
      // Two 32-bit draws fill the high and low halves of the key.
      return (std::uint64_t{device()} << 32) ^ device();
    } catch (const std::exception&) {
      // Without a source of randomness the clock still differs per run.
      return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
  }();
  return key;
}

namespace {
// Per thread, so that what one thread counts is its own containers' work;
// counted only while a count is asked for.
thread_local std::uint64_t t_index_probes = 0;
// How many ContainerIndexProbeCount objects live across all threads; counting is on while this is
// above zero.
std::atomic<int> g_probe_counts{0};

void CountProbes(std::uint64_t probes) {
  // With no counter alive, only this relaxed load is paid per lookup or insert.
  if (g_probe_counts.load(std::memory_order_relaxed) != 0) t_index_probes += probes;
}
}  // namespace

// A running total that is never reset here, so a caller compares its value before and after the
// work it measures.
std::uint64_t hostimpl::ContainerIndexProbes() { return t_index_probes; }

// Counters nest: counting stays on until the last one alive is destroyed.
hostimpl::ContainerIndexProbeCount::ContainerIndexProbeCount() { ++g_probe_counts; }
hostimpl::ContainerIndexProbeCount::~ContainerIndexProbeCount() { --g_probe_counts; }

GeData::GeData(const BaseContainer& v) : v_(Box{std::make_unique<BaseContainer>(v)}) {}

// When Clone gives nothing, v_ keeps its default state, so the copy reads as nil while the source
// does not.
GeData::GeData(const GeCustomData& v) {
  if (std::unique_ptr<GeCustomData> copy = v.Clone()) v_ = Custom{std::move(copy)};
}

// The copy is made first, so a copy that throws leaves this value as it was.
GeData& GeData::operator=(const GeData& o) {
  if (this != &o) {
    GeData copy(o);
    *this = std::move(copy);
  }
  return *this;
}

GeData::~GeData() = default;

namespace {
// Returns the alternative T if v_ holds it, otherwise `zero`; there is no conversion between
// types.
template <typename T>
T Read(const auto& v, T zero) {
  const T* p = std::get_if<T>(&v);
  return p ? *p : zero;
}
template <typename T>
T ReadHeap(const auto& v, T zero) {
  const HeapValue<T>* p = std::get_if<HeapValue<T>>(&v);
  // Heap-held alternatives keep the value behind p, which is dereferenced directly.
  return p ? *p->p : zero;
}
}  // namespace

// A value of another type reads as zero: a Real 2.5 gives 0 here, not 2.
LONG GeData::GetLong() const { return Read<LONG>(v_, 0); }
LLONG GeData::GetLLong() const { return Read<LLONG>(v_, 0); }
Real GeData::GetReal() const { return Read<Real>(v_, 0.0); }
BaseTime GeData::GetTime() const { return ReadHeap<BaseTime>(v_, BaseTime()); }
LVector GeData::GetVector() const { return ReadHeap<LVector>(v_, LVector()); }
LMatrix GeData::GetMatrix() const { return ReadHeap<LMatrix>(v_, LMatrix()); }
String GeData::GetString() const { return ReadHeap<String>(v_, String()); }
Filename GeData::GetFilename() const { return ReadHeap<Filename>(v_, Filename()); }

// Points into the boxed copy owned by this GeData, so it lives only as long as this value keeps
// holding it.
const BaseContainer* GeData::GetContainer() const {
  const Box* b = std::get_if<Box>(&v_);
  return b ? b->p.get() : nullptr;
}

LONG GeData::CustomType() const {
  const Custom* c = std::get_if<Custom>(&v_);
  return c ? c->p->GetCustomTypeID() : DA_NIL;
}

const BaseLink* GeData::GetBaseLink() const {
  const HeapValue<BaseLink>* link = std::get_if<HeapValue<BaseLink>>(&v_);
  return link ? link->p.get() : nullptr;
}

BaseLink* GeData::GetBaseLinkWritable() {
  HeapValue<BaseLink>* link = std::get_if<HeapValue<BaseLink>>(&v_);
  return link ? link->p.get() : nullptr;
}

BaseList2D* GeData::GetLink(const BaseDocument* doc, LONG instanceof) const {
  const BaseLink* link = GetBaseLink();
  return link ? link->GetLink(doc, instanceof) : nullptr;
}

const GeCustomData* GeData::GetCustomData(LONG type) const {
  const Custom* c = std::get_if<Custom>(&v_);
  return (c && c->p->GetCustomTypeID() == type) ? c->p.get() : nullptr;
}

GeCustomData* GeData::GetCustomDataWritable(LONG type) {
  Custom* c = std::get_if<Custom>(&v_);
  return (c && c->p->GetCustomTypeID() == type) ? c->p.get() : nullptr;
}

bool GeData::operator==(const GeData& o) const {
  // Both the type and the variant alternative must match before any contents are compared.
  if (GetType() != o.GetType() || v_.index() != o.v_.index()) return false;
  // Boxed containers compare by contents, through BaseContainer::operator==.
  if (auto* b = std::get_if<Box>(&v_)) return *b->p == *std::get<Box>(o.v_).p;
  if (auto* c = std::get_if<Custom>(&v_)) return c->p->Equals(*std::get<Custom>(o.v_).p);
  return std::visit(
      [&o](const auto& x) {
        using T = std::decay_t<decltype(x)>;
        // Box and Custom returned above; this branch only keeps the generic comparison from being
        // instantiated for them.
        if constexpr (std::is_same_v<T, Box> || std::is_same_v<T, Custom>) {
          return false;
        } else if constexpr (std::is_same_v<T, std::monostate>) {
          return true;
        } else {
          // Plain == for the held type, so for Real, NaN differs from itself and 0.0 equals -0.0.
          return x == std::get<T>(o.v_);
        }
      },
      v_);
}

// --- BaseContainer ---

struct BaseContainer::Block {
  // Below this many entries a search in order is as quick as the index.
  static constexpr size_t kIndexedFrom = 32;

  // Starts at 1 for the container that creates the block.
  std::atomic<long> refs{1};
  // Set once a writable pointer into the entries went out: copies then take
  // entries of their own, so that a write through it reaches one container.
  bool pinned = false;
  // Insertion order: GetIndexId and GetIndexData read by position in this vector.
  std::vector<Entry> entries;
  // Position + 1 of each entry by its ID (open addressing, 0 is free), kept
  // from kIndexedFrom entries on: a container of many entries, as a scene
  // file may hold, then loads and reads in time linear in their number,
  // whatever IDs it holds (the slots are keyed, see container_index.h).
  std::vector<std::uint32_t> slots;

  // The copy gets refs 1 and pinned false, so it stays shareable until its own writable pointer
  // goes out.
  static Block* CopyOf(const Block& o) { return new Block{.entries = o.entries, .slots = o.slots}; }

  // Without an index a scan in order; with one, a walk from the keyed slot one step at a time,
  // wrapping through the power-of-two mask, until the ID or a free slot. The walk ends because the
  // table is kept at most half full.
  Entry* Find(LONG id) {
    if (slots.empty()) {
      for (Entry& entry : entries) {
        if (entry.first == id) return &entry;
      }
      return nullptr;
    }
    const size_t mask = slots.size() - 1;
    std::uint64_t probes = 0;
    Entry* found = nullptr;
    for (size_t at = Slot(id, mask); slots[at] != 0; at = (at + 1) & mask) {
      ++probes;
      Entry& entry = entries[slots[at] - 1];
      if (entry.first == id) {
        found = &entry;
        break;
      }
    }
    // Counts probes whether or not the ID was found.
    CountProbes(probes);
    return found;
  }
  // Find only reads the block apart from counting probes, so the const_cast writes nothing.
  const Entry* Find(LONG id) const { return const_cast<Block*>(this)->Find(id); }

  // Room for `count` entries and, from kIndexedFrom on, an index for as many:
  // filling up to there copies neither. Without the memory nothing changes.
  void Reserve(size_t count) noexcept {
    try {
      entries.reserve(count);
      // For example, Reserve(100) gives 128 slots' worth of doubled room, bit_ceil(200) = 256
      // slots, so the 100 appends that follow only Insert. If Reindex fails, slots is left empty
      // and Find scans in order.
      if (count >= kIndexedFrom && slots.size() < SlotsFor(count)) Reindex(count);
    } catch (const std::bad_alloc&) {
    }
  }

  void Append(LONG id, GeData value) {
    entries.emplace_back(id, std::move(value));
    // Rebuilds once the table would be more than half full. Below 32 entries 2n exceeds 0 slots,
    // so Reindex runs and returns with no index; the 32nd append builds 64 slots, the 33rd (66 >
    // 64) rebuilds at 128.
    if (entries.size() * 2 > slots.size()) {
      Reindex(entries.size());
    } else {
      Insert(entries.size() - 1);
    }
  }

  void Remove(const Entry* entry) {
    // Erasing shifts every later entry down one position, which makes the stored positions stale,
    // so the whole index is rebuilt.
    entries.erase(entries.begin() + (entry - entries.data()));
    Reindex(entries.size());
  }

 private:
  static size_t Slot(LONG id, size_t mask) {
    // Slots depend on the per-process key, so an ID's slot differs between runs but stays the same
    // within one.
    return hostimpl::ContainerIndexSlot(id, hostimpl::ContainerIndexKey(), mask);
  }
  // Takes the first free slot from the keyed one on. The caller makes sure the ID is not yet
  // indexed and that the table has a free slot.
  void Insert(size_t position) {
    const size_t mask = slots.size() - 1;
    size_t at = Slot(entries[position].first, mask);
    std::uint64_t probes = 0;
    for (; slots[at] != 0; at = (at + 1) & mask) ++probes;
    CountProbes(probes);
    slots[at] = static_cast<std::uint32_t>(position + 1);
  }
  // A table at most half full with `room` entries.
  static size_t SlotsFor(size_t room) { return std::bit_ceil(room * 2); }
  // An index for `room` entries (at least those there are), or none for a
  // small container. The old table goes first, so the two never coexist.
  void Reindex(size_t room) {
    slots = {};
    if (room < kIndexedFrom) return;
    slots.resize(SlotsFor(room));
    // Positions are inserted in entry order, each stored as position + 1.
    for (size_t position = 0; position < entries.size(); ++position) Insert(position);
  }
};

BaseContainer::BaseContainer(const BaseContainer& o) : id_(o.id_) {
  if (!o.block_) return;
  // A pinned block may still be written through a pointer already handed out, so sharing it would
  // let that write show in both containers.
  if (o.block_->pinned) {
    block_ = Block::CopyOf(*o.block_);
  } else {
    // Taking a reference only needs the count to stay whole; the acq_rel decrement in Release
    // orders the final delete.
    o.block_->refs.fetch_add(1, std::memory_order_relaxed);
    block_ = o.block_;
  }
}

BaseContainer& BaseContainer::operator=(const BaseContainer& o) {
  if (this != &o) {
    // Copy then move: if the copy throws, this container keeps its old block.
    BaseContainer copy(o);
    *this = std::move(copy);
  }
  return *this;
}

BaseContainer::BaseContainer(BaseContainer&& o) noexcept : id_(o.id_), block_(std::exchange(o.block_, nullptr)) {}

BaseContainer& BaseContainer::operator=(BaseContainer&& o) noexcept {
  if (this != &o) {
    // Drops this container's own block before taking the other's; the source is left with none.
    Release();
    id_ = o.id_;
    block_ = std::exchange(o.block_, nullptr);
  }
  return *this;
}

BaseContainer::~BaseContainer() { Release(); }

void BaseContainer::Release() noexcept {
  Block* block = std::exchange(block_, nullptr);
  // Only the last owner deletes; the pointer is cleared first, so a second Release does nothing.
  if (block && block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
}

void HostNodeAccess::ReserveEntries(BaseContainer& bc, size_t count) {
  // Makes the block this container's own (creating one if there is none) so that the reservation
  // never lands in a block still shared; a count of 0 with no block does nothing.
  if (count > 0) bc.OwnEntries();
  if (bc.block_) bc.block_->Reserve(count);
}

const std::vector<BaseContainer::Entry>& BaseContainer::Entries() const {
  // A container with no block reads as empty, so readers need not check for one.
  static const std::vector<Entry> kNone;
  return block_ ? block_->entries : kNone;
}

std::vector<BaseContainer::Entry>& BaseContainer::OwnEntries() {
  if (!block_) {
    block_ = new Block;
  } else if (block_->refs.load(std::memory_order_acquire) != 1) {
    // Copy before dropping the shared reference: the block stays alive meanwhile.
    Block* own = Block::CopyOf(*block_);
    Release();
    block_ = own;
  }
  return block_->entries;
}

std::vector<BaseContainer::Entry>& BaseContainer::PinnedEntries() {
  std::vector<Entry>& entries = OwnEntries();
  // The pin is only ever set, never cleared, in this file: every later copy of this block copies
  // its entries.
  block_->pinned = true;
  return entries;
}

void BaseContainer::FlushAll() { Release(); }

LONG BaseContainer::GetCount() const { return static_cast<LONG>(Entries().size()); }

bool BaseContainer::operator==(const BaseContainer& o) const {
  // Equal only with the same entries in the same order: the same IDs and values inserted in
  // another order compare unequal.
  return id_ == o.id_ && (block_ == o.block_ || Entries() == o.Entries());
}

const GeData* BaseContainer::GetDataPointer(LONG id) const {
  const Entry* entry = block_ ? block_->Find(id) : nullptr;
  return entry ? &entry->second : nullptr;
}

GeData* BaseContainer::GetDataPointerWritable(LONG id) {
  // An absent ID returns before anything is unshared or pinned.
  if (!GetDataPointer(id)) return nullptr;
  PinnedEntries();
  // PinnedEntries may have swapped in a copied block, so the ID is looked up again there instead
  // of reusing the first pointer.
  return &block_->Find(id)->second;
}

GeData BaseContainer::GetData(LONG id) const {
  const GeData* d = GetDataPointer(id);
  return d ? *d : GeData();
}

void BaseContainer::SetData(LONG id, const GeData& d) {
  // Writing the whole number already stored changes nothing, so a shared block
  // stays shared (other types may compare equal yet differ, like 0.0 and -0.0).
  const GeData* stored = GetDataPointer(id);
  // For example, with LONG 5 stored, setting LONG 5 returns here without copying a shared block.
  if (stored && d.GetType() == DA_LONG && *stored == d) return;
  // d may live in this container's shared block: copy it before unsharing.
  GeData value(d);
  // A copy that came out nil from a non-nil value, as when a custom value's Clone gives nothing,
  // removes the entry instead of storing nil.
  if (value.IsNil() && !d.IsNil()) {
    RemoveData(id);
    return;
  }
  OwnEntries();
  // An existing ID is replaced in place, keeping its position; a new one goes to the end.
  if (Entry* entry = block_->Find(id)) {
    entry->second = std::move(value);
  } else {
    block_->Append(id, std::move(value));
  }
}

void BaseContainer::SetHeapValue(LONG id, const GeData& d) {
  // Unlike SetData, which stores a nil value as an entry, a nil value here removes the entry.
  if (d.IsNil()) {
    RemoveData(id);
  } else {
    SetData(id, d);
  }
}

LONG BaseContainer::GetType(LONG id) const {
  const GeData* d = GetDataPointer(id);
  return d ? d->GetType() : DA_NIL;
}

Bool BaseContainer::RemoveData(LONG id) {
  // An absent ID returns FALSE without unsharing the block.
  if (!GetDataPointer(id)) return FALSE;
  OwnEntries();
  block_->Remove(block_->Find(id));
  return TRUE;
}

LONG BaseContainer::GetIndexId(LONG index) const {
  // Indices are insertion positions: removing an entry moves every later index down by one; out of
  // range gives -1.
  return (index < 0 || index >= GetCount()) ? -1 : Entries()[static_cast<size_t>(index)].first;
}

const GeData* BaseContainer::GetIndexData(LONG index) const {
  return (index < 0 || index >= GetCount()) ? nullptr : &Entries()[static_cast<size_t>(index)].second;
}

namespace {
// An entry of another type reads as the preset, like an absent one.
template <typename T, typename Get>
T Typed(const GeData* d, LONG type, T preset, Get get) {
  return (d && d->GetType() == type) ? get(*d) : preset;
}
}  // namespace

LONG BaseContainer::GetLong(LONG id, LONG preset) const {
  // For example, an entry holding Real 2.5 read through GetLong(id, 7) gives 7.
  return Typed(GetDataPointer(id), DA_LONG, preset, [](const GeData& d) { return d.GetLong(); });
}
LLONG BaseContainer::GetLLong(LONG id, LLONG preset) const {
  return Typed(GetDataPointer(id), DA_LLONG, preset, [](const GeData& d) { return d.GetLLong(); });
}
Real BaseContainer::GetReal(LONG id, Real preset) const {
  return Typed(GetDataPointer(id), DA_REAL, preset, [](const GeData& d) { return d.GetReal(); });
}
BaseTime BaseContainer::GetTime(LONG id, const BaseTime& preset) const {
  return Typed(GetDataPointer(id), DA_TIME, preset, [](const GeData& d) { return d.GetTime(); });
}
LVector BaseContainer::GetVector(LONG id, const LVector& preset) const {
  return Typed(GetDataPointer(id), DA_VECTOR, preset, [](const GeData& d) { return d.GetVector(); });
}
LMatrix BaseContainer::GetMatrix(LONG id, const LMatrix& preset) const {
  return Typed(GetDataPointer(id), DA_MATRIX, preset, [](const GeData& d) { return d.GetMatrix(); });
}
String BaseContainer::GetString(LONG id, const String& preset) const {
  return Typed(GetDataPointer(id), DA_STRING, preset, [](const GeData& d) { return d.GetString(); });
}
Filename BaseContainer::GetFilename(LONG id, const Filename& preset) const {
  return Typed(GetDataPointer(id), DA_FILENAME, preset,
               [](const GeData& d) { return d.GetFilename(); });
}

BaseContainer BaseContainer::GetContainer(LONG id) const {
  const GeData* d = GetDataPointer(id);
  const BaseContainer* c = d ? d->GetContainer() : nullptr;
  // Returns a copy, which shares the stored container's block unless that block is pinned; an
  // absent or non-container entry gives an empty container.
  return c ? *c : BaseContainer();
}

BaseContainer* BaseContainer::GetContainerInstance(LONG id) {
  // GetDataPointerWritable pins the outer block first, so the inner container handed back belongs
  // to this container alone.
  GeData* d = GetDataPointerWritable(id);
  return d ? const_cast<BaseContainer*>(d->GetContainer()) : nullptr;
}

BaseList2D* BaseContainer::GetLink(LONG id, const BaseDocument* doc, LONG instanceof) const {
  const GeData* d = GetDataPointer(id);
  return d ? d->GetLink(doc, instanceof) : nullptr;
}

BaseObject* BaseContainer::GetObjectLink(LONG id, const BaseDocument* doc) const {
  // Passes HOST_BASE_OBJECT as the instanceof filter to GetLink, then casts the result.
  return static_cast<BaseObject*>(GetLink(id, doc, HOST_BASE_OBJECT));
}

void BaseContainer::CopyTo(BaseContainer* dst) const {
  // A null or same destination is ignored; otherwise dst ends up sharing this block unless it is
  // pinned.
  if (dst && dst != this) *dst = *this;
}

void BaseContainer::MergeContainer(const BaseContainer& src) {
  // Each source entry in order: existing IDs are overwritten in place, new ones appended.
  for (const auto& [key, data] : src.Entries()) SetData(key, data);
}

DescLevel DescID::operator[](LONG pos) const {
  // Positions outside 0..depth-1 give a default DescLevel.
  return (pos < 0 || pos >= GetDepth()) ? DescLevel() : levels_[pos];
}

void BaseContainer::ForEachLink(const std::function<void(BaseLink&)>& visit) {
  // A container without a block has no links, and no block is created for it.
  if (!block_) return;
  // Unshares first so that the visitor's changes to links reach this container alone; boxed
  // containers and custom data are walked recursively.
  for (auto& entry : OwnEntries()) {
    GeData& d = entry.second;
    if (BaseLink* link = d.GetBaseLinkWritable()) {
      visit(*link);
    } else if (BaseContainer* sub = const_cast<BaseContainer*>(d.GetContainer())) {
      sub->ForEachLink(visit);
    } else if (GeCustomData* custom = d.GetCustomDataWritable(d.GetType())) {
      custom->ForEachLink(visit);
    }
  }
}
