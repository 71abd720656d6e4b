// The spline handle and its pool.
//
// Every spline the module passes around is held by a TSplineObjectHandler: a
// small value type holding one reference to an entry of the process-wide pool
// (a chain of TSplineObjectHandlerList blocks of 256 entries). The entry keeps
// the spline, a reference count, the arc-length data of the spline and an
// owner level that decides what the last release does with the spline: free
// it (owner_level_pool) or only let go of it (every other level). Copies add a
// reference, destruction drops one.
//
// Levels are compared as signed 32-bit numbers and only ever raised, unless a
// caller forces them; every bind starts at owner_level_unclaimed.
//
// An index from spline to entry and bit sets of the free slots make binding,
// looking up and releasing take the same time at any pool size; all the
// pool's memory comes from the host allocator without exceptions.
//
// The pool lives from the first bind to plug-in end. Plug-in end frees what the
// live entries still hold (length data; pool-owned splines that sit in no
// hierarchy) and starts a new pool generation: handles bound before it count
// as unbound from then on, so destroying them late is harmless.
//
// Everything here runs on one thread at a time, inside calls from the host.
#pragma once

#include <cstdint>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_tag.h"

inline constexpr LONG owner_level_unclaimed = static_cast<LONG>(0xaffeaffeu);
inline constexpr LONG owner_level_free = 0xaffe000;
inline constexpr LONG owner_level_pool = 0xaffe222;
inline constexpr LONG owner_level_document = 0xaffe333;

// Pool index of a handle that holds nothing.
inline constexpr ULONG kUnboundPoolIndex = 0xffffffffu;

// One pool entry; the initial values are those of a never-used entry.
struct TSplineObjectHandlerEntry {
  SplineLengthData* length_data = nullptr;  // owned by the entry; made by the first length query
  SplineObject* spline = nullptr;           // null: the slot is free
  LONG reference_count = -1;                // -1 never used, 0 after a last release
  LONG owner_level = owner_level_free;
  Bool length_ready = FALSE;                // length data measured for cache_segment
  LONG cache_segment = -1;
  Bool deletable_mark = FALSE;              // kept for callers; the pool never reads it
  LONG binder_serial = -1;                  // diagnostic
  std::uintptr_t previous_spline = ~std::uintptr_t{0};  // diagnostic: the spline before the last release
  // Raised whenever the length data is freed or measured again, so a handle
  // can tell that the pointer it copied is no longer the entry's.
  ULONG length_generation = 0;

  // The length data no longer answers for the spline: the next length query
  // measures it again.
  void length_outdated() {
    length_ready = FALSE;
    cache_segment = -1;
    ++length_generation;
  }
};

class TSplineObjectHandler;

// One block of the pool.
class TSplineObjectHandlerList {
 public:
  static constexpr LONG kEntriesPerBlock = 256;

  TSplineObjectHandlerList() = default;
  ~TSplineObjectHandlerList() = default;
  TSplineObjectHandlerList(const TSplineObjectHandlerList&) = delete;
  TSplineObjectHandlerList& operator=(const TSplineObjectHandlerList&) = delete;

  TSplineObjectHandlerList* next = nullptr;
  TSplineObjectHandlerEntry entries[kEntriesPerBlock];
  LONG free_count = kEntriesPerBlock;
  // Bit s % 64 of word s / 64 is set while slot s is free.
  std::uint64_t free_slot_bits[kEntriesPerBlock / 64] = {~0ull, ~0ull, ~0ull, ~0ull};

  // The first free entry of the pool, blocks created on demand; its pool index
  // goes to *index (when given). The slot is taken only when `take` is set.
  // Null when a needed block cannot be allocated. Constant time at any pool size.
  static TSplineObjectHandlerEntry* get_free_list(LONG* index, int take);
  // Binds `spline` to an entry and answers its pool index: a new entry at
  // owner_level_unclaimed with one reference, or, when the spline is already
  // bound, that entry with one more reference. -1 for a null spline or when
  // the pool's bookkeeping (a block, its index of bound splines) cannot be
  // allocated; such a refused bind keeps nothing it allocated.
  static LONG set_spline(SplineObject* spline, LONG unused);
  // Drops the handle's reference; the last one frees the entry's length data
  // and frees or lets go of the spline by the entry's owner level.
  static void over_4_copy(TSplineObjectHandler* handle);
  // Adds a reference to the handle's entry.
  static void new_copy(TSplineObjectHandler* handle);
  // The handle's entry; null for an unbound handle.
  static TSplineObjectHandlerEntry* find_inlist(const TSplineObjectHandler* handle);
  // Returns the handle's slot to its block (spline pointer null, free count up).
  static void mark_free_inlist(TSplineObjectHandler* handle);
  // Diagnostic: 0 when an entry with references holds `spline`, else 1.
  static int debhelp_check_spline_unique_in_handler_list(SplineObject* spline);
  // Plug-in end: releases what live entries hold, frees every block and
  // starts a new pool generation.
  static void free_pool();

  // The current pool generation; handles of an older one are unbound.
  static ULONG pool_generation;
};

// Head of the block chain; null until the first bind and after plug-in end.
extern TSplineObjectHandlerList* firstTSplineObjectHandlerList;

// A new block with every entry never used; null when memory runs out.
TSplineObjectHandlerList* create_TSplineObjectHandlerList();

class TSplineObjectHandler {
 public:
  TSplineObjectHandler();
  TSplineObjectHandler(const TSplineObjectHandler& src);
  TSplineObjectHandler& operator=(const TSplineObjectHandler& src);
  ~TSplineObjectHandler();

  // --- Binding ---

  // Lets go of the handle's reference; the handle is unbound afterwards.
  void delete_spline();
  // Binds `spline` (releasing what the handle held). A null spline, or no
  // memory for a pool block, leaves the handle unbound. `owner` and `flag`
  // are not read: callers set the level with set_owner.
  void set_spline(SplineObject* spline, LONG owner, int flag);
  // Raises the entry's owner level to `level` (or sets it when `force`);
  // 1 when the level changed.
  int set_owner(LONG level, LONG unused, int force);
  void set_docspline_deletable_TRUE(LONG unused);
  void set_docspline_deletable_FALSE(LONG unused);
  SplineObject* get_spline();
  SplineObject* GetRealSpline() { return get_spline(); }
  TSplineObjectHandlerEntry* find_inlist();
  // Copies index, captured matrix, matrix flag and closed_word without taking
  // a reference; always followed by TSplineObjectHandlerList::new_copy.
  void copy_data(const TSplineObjectHandler& src);
  // A new host spline bound to the handle at owner_level_unclaimed; 0 (and
  // the handle unchanged) when the host has none.
  int neu_SplineObject_doppelpunkt_Alloc(LONG pointCount, SPLINETYPE type, LONG unused);

  // --- Arc length (uniform parameter 0..1 along segment 0) ---

  // Measures `segment` into the entry's length data; 1 when it is ready.
  int InitLength(LONG segment, LVector* points);
  int InfoInitLength();
  void FreeLength();
  // The spline's points changed: the next length query measures it again,
  // into the entry's length data already there.
  void MeasureAgain();
  // Length of segment 0; 100.0 without length data.
  Real GetLength();
  // The natural parameter at uniform parameter t: 0.33333333 for a handle
  // without spline, t itself while the host has no length data for it.
  Real wrap_UniformToNatural(Real t);
  Real InfoEvalUTN(Real t) { return wrap_UniformToNatural(t); }

  // --- Points and tangents ---

  // Mode 1 local, 2 world, anything else (0, 0, 0).
  LVector InfoEvalSplinePointUTN(Real t, LONG mode);
  LVector InfoEvalSplinePoint_noUTN_sollweg(Real x, LONG mode);
  // Starts `walk` on segment 0 with the length data InfoEvalSplinePointUTN
  // reads, so that walk.PointAt(t) answers InfoEvalSplinePointUTN(t, 1) while
  // the spline stays unchanged. FALSE for a handle without spline or length data.
  Bool StartLengthWalk(SplineLengthWalk& walk);
  // mode & 0xf0: 0x00 local as the host gives it, 0x10 world unit length.
  // 1 for a usable tangent; (1, 0, 0) and 0 without one.
  int InfoEvalSplineTangentDirectionUTN(Real t, LVector* direction, LONG mode);
  LVector GetSplinePoint(Real x, LONG segment, LVector* points);
  LVector GetSplineTangent(Real x, LONG segment, LVector* points);

  // --- Matrices ---

  LMatrix GetMg();
  LMatrix obj2wrld() { return GetMg(); }
  LMatrix GetMl();
  void SetMl(const LMatrix& m, int unused);
  // Sets the object's global matrix; with `capture` also keeps it as the
  // handle's captured matrix.
  void SetMg(const LMatrix& m, int unused, int capture);

  // --- Forwarding to the host's spline (fixed answers without one) ---

  const LVector* GetPointR();
  LVector* GetPointW();
  const Tangent* GetTangentR();
  Tangent* GetTangentW();
  const Segment* GetSegmentR();
  LONG GetPointCount();
  LONG GetSegmentCount(int at_least_one);
  Bool IsClosed();
  Bool docspline_isclosed() { return IsClosed(); }
  LONG GetInterpolationType();
  BaseContainer* GetDataInstance();
  BaseContainer GetData();
  Bool SetData(const BaseContainer& bc, int merge);
  String GetName();
  void SetName(const String& name);
  Bool Message(LONG id, void* data);

  // Pool index (block position x 256 + slot), kUnboundPoolIndex when unbound.
  ULONG get_pool_index() const { return IsBound() ? pool_index_ : kUnboundPoolIndex; }
  bool IsBound() const;

  // The four-byte fields come first, so that the matrix starts without
  // padding before it: lists and grids hold many handles.
  // 0: GetMg asks for the object's global matrix; otherwise for its parent's.
  LONG matrix_getter_choice = 0;
  LONG creation_tag = -1;     // diagnostic
  LONG copied_from_tag = -1;  // diagnostic
  Bool matrix_flag = FALSE;   // GetMg answers captured_matrix
  LONG serial = 0;            // diagnostic
  LONG closed_word = 0;       // closed state of a piece as its maker recorded it
  LMatrix captured_matrix;

  // Serial counter of every construction.
  static LONG static_objekt_nr;

 private:
  friend class TSplineObjectHandlerList;

  void ClearCaches();
  // Makes the entry's length data describe `segment`; `always` measures even
  // when the handle's copy is still current.
  int MakeLengthReady(LONG segment, LVector* points, bool always);
  Real NaturalParameter(Real t);

  // The four-byte fields before the pointers: no padding between them, as
  // lists and grids hold many handles.
  ULONG pool_index_ = kUnboundPoolIndex;
  ULONG pool_generation_ = 0;
  ULONG length_generation_ = 0;              // entry's length generation when copied
  Bool length_ready_ = FALSE;
  SplineLengthData* length_data_ = nullptr;  // the entry's, not owned
  SplineObject* spline_ = nullptr;           // cache of the entry's spline
  TSplineObjectHandlerEntry* entry_ = nullptr;  // cache of the entry
};
