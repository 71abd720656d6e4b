// Binding life cycle of spline handles and the pool behind them.
#include "object/splines/pool/gravitation_splinehandler.h"

#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/core/susi0_pointerindex.h"
#include "object/splines/pool/gravitation_poolslots.h"

TSplineObjectHandlerList* firstTSplineObjectHandlerList = nullptr;
ULONG TSplineObjectHandlerList::pool_generation = 1;
LONG TSplineObjectHandler::static_objekt_nr = 0;

namespace {

// Which entry holds a spline, so that a second bind of it shares that entry
// instead of making a second owner that would free it again.
PointerIndex& BoundSplines() {
  static PointerIndex bound;
  return bound;
}

SplinePoolSlots& PoolSlots() {
  static SplinePoolSlots slots;
  return slots;
}

struct Slot {
  TSplineObjectHandlerEntry* entry = nullptr;
  ULONG index = kUnboundPoolIndex;
};

// An index beyond the pool has no slot.
Slot LocateSlot(ULONG index) {
  if (index == kUnboundPoolIndex) return {};
  TSplineObjectHandlerList* block = PoolSlots().Block(index / TSplineObjectHandlerList::kEntriesPerBlock);
  if (!block) return {};
  return {&block->entries[index % TSplineObjectHandlerList::kEntriesPerBlock], index};
}

void ReturnSlot(const Slot& slot) {
  BoundSplines().Erase(slot.entry->spline);
  slot.entry->spline = nullptr;
  PoolSlots().Give(slot.index);
}

// A spline that sits in a hierarchy or a document belongs to it, whatever
// level its entry reached: freeing it would tear it out of its owner.
bool SplineHasOwner(SplineObject* spline) {
  return spline->GetUp() || spline->GetPred() || spline->GetNext() || spline->GetDocument();
}

void FreeLengthData(TSplineObjectHandlerEntry* entry) {
  SplineLengthData::Free(entry->length_data);
  entry->length_outdated();
}

// What the last release does with the spline itself.
void LetGoOfSpline(TSplineObjectHandlerEntry* entry) {
  entry->previous_spline = reinterpret_cast<std::uintptr_t>(entry->spline);
  if (entry->owner_level == owner_level_pool && !SplineHasOwner(entry->spline)) {
    SplineObject* spline = entry->spline;
    SplineObject::Free(spline);
  }
}

}  // namespace

// --- Pool ---

TSplineObjectHandlerList* create_TSplineObjectHandlerList() {
  return new (std::nothrow, __LINE__, __FILE__) TSplineObjectHandlerList();
}

TSplineObjectHandlerEntry* TSplineObjectHandlerList::get_free_list(LONG* index, int take) {
  const LONG free = PoolSlots().FindFree();
  if (free < 0) return nullptr;
  if (index) *index = free;
  if (take) PoolSlots().Take(static_cast<ULONG>(free));
  return LocateSlot(static_cast<ULONG>(free)).entry;
}

LONG TSplineObjectHandlerList::set_spline(SplineObject* spline, LONG) {
  if (!spline) return -1;
  PointerIndex& bound = BoundSplines();
  if (ULONG shared = 0; bound.Find(spline, &shared)) {
    ++LocateSlot(shared).entry->reference_count;
    return static_cast<LONG>(shared);
  }
  // Room in the index first: once a slot is taken nothing can fail any more.
  if (!bound.Reserve(bound.Size() + 1)) return -1;
  LONG index = -1;
  TSplineObjectHandlerEntry* entry = get_free_list(&index, 1);
  if (!entry) {
    if (bound.Size() == 0) bound.Clear();  // an empty pool keeps no table
    return -1;
  }
  entry->spline = spline;
  entry->reference_count = 1;
  entry->deletable_mark = FALSE;
  entry->owner_level = owner_level_unclaimed;
  // The first length query makes the length data (MakeLengthReady): most
  // splines are only passed along and never measured, and a bind of many
  // splines holds none until they are.
  entry->length_outdated();
  bound.Insert(spline, static_cast<ULONG>(index));  // room reserved above
  return index;
}

void TSplineObjectHandlerList::over_4_copy(TSplineObjectHandler* handle) {
  if (!handle || !handle->IsBound()) return;
  const Slot slot = LocateSlot(handle->pool_index_);
  if (!slot.entry || slot.entry->reference_count <= 0) return;
  if (--slot.entry->reference_count != 0) return;
  FreeLengthData(slot.entry);
  handle->length_ready_ = FALSE;
  handle->length_data_ = nullptr;
  LetGoOfSpline(slot.entry);
  ReturnSlot(slot);
}

void TSplineObjectHandlerList::new_copy(TSplineObjectHandler* handle) {
  if (TSplineObjectHandlerEntry* entry = find_inlist(handle)) ++entry->reference_count;
}

TSplineObjectHandlerEntry* TSplineObjectHandlerList::find_inlist(const TSplineObjectHandler* handle) {
  if (!handle || !handle->IsBound()) return nullptr;
  return LocateSlot(handle->pool_index_).entry;
}

void TSplineObjectHandlerList::mark_free_inlist(TSplineObjectHandler* handle) {
  if (!handle || !handle->IsBound()) return;
  const Slot slot = LocateSlot(handle->pool_index_);
  if (slot.entry && slot.entry->spline) ReturnSlot(slot);
}

int TSplineObjectHandlerList::debhelp_check_spline_unique_in_handler_list(SplineObject* spline) {
  for (TSplineObjectHandlerList* block = firstTSplineObjectHandlerList; block; block = block->next) {
    for (const TSplineObjectHandlerEntry& entry : block->entries) {
      if (entry.reference_count != 0 && entry.spline == spline) return 0;
    }
  }
  return 1;
}

void TSplineObjectHandlerList::free_pool() {
  TSplineObjectHandlerList* block = firstTSplineObjectHandlerList;
  while (block) {
    for (TSplineObjectHandlerEntry& entry : block->entries) {
      if (!entry.spline) continue;
      FreeLengthData(&entry);
      LetGoOfSpline(&entry);
    }
    TSplineObjectHandlerList* next = block->next;
    // Back to the host's free the way it came, in every build.
    block->~TSplineObjectHandlerList();
    HostOS_punkt_Ge_pfeil_Free(block);
    block = next;
  }
  firstTSplineObjectHandlerList = nullptr;
  PoolSlots().Clear();
  BoundSplines().Clear();
  ++pool_generation;
}

// --- Handle ---

TSplineObjectHandler::TSplineObjectHandler() : serial(++static_objekt_nr) {}

TSplineObjectHandler::TSplineObjectHandler(const TSplineObjectHandler& src) : TSplineObjectHandler() {
  *this = src;
}

TSplineObjectHandler& TSplineObjectHandler::operator=(const TSplineObjectHandler& src) {
  if (this == &src) return *this;
  TSplineObjectHandlerList::over_4_copy(this);
  copy_data(src);
  TSplineObjectHandlerList::new_copy(this);
  ClearCaches();
  length_data_ = src.IsBound() ? src.length_data_ : nullptr;
  copied_from_tag = src.creation_tag;
  return *this;
}

TSplineObjectHandler::~TSplineObjectHandler() {
  TSplineObjectHandlerList::over_4_copy(this);
  spline_ = nullptr;
  entry_ = nullptr;
}

bool TSplineObjectHandler::IsBound() const {
  return pool_index_ != kUnboundPoolIndex && pool_generation_ == TSplineObjectHandlerList::pool_generation;
}

void TSplineObjectHandler::ClearCaches() {
  spline_ = nullptr;
  entry_ = nullptr;
  length_ready_ = FALSE;
}

void TSplineObjectHandler::copy_data(const TSplineObjectHandler& src) {
  pool_index_ = src.IsBound() ? src.pool_index_ : kUnboundPoolIndex;
  pool_generation_ = TSplineObjectHandlerList::pool_generation;
  captured_matrix = src.captured_matrix;
  matrix_flag = src.matrix_flag;
  closed_word = src.closed_word;
}

void TSplineObjectHandler::delete_spline() {
  if (!IsBound()) return;
  TSplineObjectHandlerList::over_4_copy(this);
  pool_index_ = kUnboundPoolIndex;
  length_data_ = nullptr;
  ClearCaches();
}

void TSplineObjectHandler::set_spline(SplineObject* spline, LONG, int) {
  // Bind before releasing: rebinding the spline the handle already holds must
  // not let its last reference go in between.
  const LONG index = TSplineObjectHandlerList::set_spline(spline, 0);
  TSplineObjectHandlerList::over_4_copy(this);
  ClearCaches();
  length_data_ = nullptr;
  pool_index_ = index < 0 ? kUnboundPoolIndex : static_cast<ULONG>(index);
  pool_generation_ = TSplineObjectHandlerList::pool_generation;
  if (TSplineObjectHandlerEntry* entry = find_inlist()) entry->binder_serial = serial;
}

int TSplineObjectHandler::set_owner(LONG level, LONG, int force) {
  TSplineObjectHandlerEntry* entry = find_inlist();
  if (!entry) return 0;
  const LONG current = entry->owner_level;
  if (!force && current >= level) return 0;
  entry->owner_level = level;
  return current != level ? 1 : 0;
}

void TSplineObjectHandler::set_docspline_deletable_TRUE(LONG) {
  if (TSplineObjectHandlerEntry* entry = find_inlist()) entry->deletable_mark = TRUE;
}

void TSplineObjectHandler::set_docspline_deletable_FALSE(LONG) {
  if (TSplineObjectHandlerEntry* entry = find_inlist()) entry->deletable_mark = FALSE;
}

SplineObject* TSplineObjectHandler::get_spline() {
  if (!IsBound()) return nullptr;
  if (spline_) return spline_;
  TSplineObjectHandlerEntry* entry = find_inlist();
  spline_ = entry ? entry->spline : nullptr;
  return spline_;
}

TSplineObjectHandlerEntry* TSplineObjectHandler::find_inlist() {
  if (!IsBound()) return nullptr;
  if (!entry_) entry_ = TSplineObjectHandlerList::find_inlist(this);
  return entry_;
}

int TSplineObjectHandler::neu_SplineObject_doppelpunkt_Alloc(LONG pointCount, SPLINETYPE type, LONG) {
  SplineObject* spline = SplineObject::Alloc(pointCount, type);
  if (!spline) return 0;
  set_spline(spline, owner_level_unclaimed, 0);
  if (IsBound()) return 1;
  // No pool block for it: nobody else knows the new spline.
  SplineObject::Free(spline);
  return 0;
}
