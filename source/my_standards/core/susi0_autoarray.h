// T_auto_bDelete_array: an owning heap array of numbers (LONG, Real or
// LVector) with its element count.
//
// The record owns `data` and releases it when it goes; it cannot be copied or
// assigned, because two records would then release one array. Copies are made
// on purpose with copy_TautoLongArr, copy_TautoRealArr and
// copy_TautoVectorArr. `data` is null
// whenever `count` is 0, and never null while `count` is above 0.
#pragma once

#include <cstddef>
#include <new>

#include "hostsdk/hs_types.h"
#include "hostsdk/hs_vector.h"
#include "my_standards/core/susi0_alloc.h"

// Fixed site number the host's allocation records show for these arrays.
inline constexpr LONG kAutoArrayAllocSite = 2345;

template <typename T>
struct T_auto_bDelete_array {
  T* data = nullptr;
  LONG count = 0;

  T_auto_bDelete_array() = default;
  ~T_auto_bDelete_array() { release(); }
  T_auto_bDelete_array(const T_auto_bDelete_array&) = delete;
  T_auto_bDelete_array& operator=(const T_auto_bDelete_array&) = delete;

  // Replaces what the record holds by `n` zeroed elements. FALSE, with the
  // record unchanged, when n < 1 or the host has no memory.
  Bool alloc(LONG n) {
    if (n < 1) return FALSE;
    T* fresh = new (std::nothrow, kAutoArrayAllocSite, __FILE__) T[static_cast<std::size_t>(n)]();
    if (!fresh) return FALSE;
    release();
    data = fresh;
    count = n;
    return TRUE;
  }

  // Releases the array; the record is empty afterwards.
  void release() {
    delete[] data;
    data = nullptr;
    count = 0;
  }
};

// Makes dst an element-by-element copy of src, releasing what dst held.
// FALSE, with dst unchanged, when src holds no elements (count < 1) or the
// host has no memory.
Bool copy_TautoLongArr(T_auto_bDelete_array<LONG>& dst, T_auto_bDelete_array<LONG>& src);
Bool copy_TautoRealArr(T_auto_bDelete_array<Real>& dst, T_auto_bDelete_array<Real>& src);
Bool copy_TautoVectorArr(T_auto_bDelete_array<LVector>& dst, T_auto_bDelete_array<LVector>& src);

// Hands what src holds to dst, which releases its own; src is empty afterwards.
template <typename T>
void move_TautoArr(T_auto_bDelete_array<T>& dst, T_auto_bDelete_array<T>& src) {
  if (&dst == &src) return;
  dst.release();
  dst.data = src.data;
  dst.count = src.count;
  src.data = nullptr;
  src.count = 0;
}
