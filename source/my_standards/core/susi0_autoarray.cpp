/*
 * Copies the three kinds of owning array through one template that builds the new array in a local
 * record before touching dst, so a failure leaves dst as it was.
 */
#include "my_standards/core/susi0_autoarray.h"

#include <algorithm>

namespace {

template <typename T>
Bool copy_auto_array(T_auto_bDelete_array<T>& dst, const T_auto_bDelete_array<T>& src) {
  if (src.count < 1 || !src.data) return FALSE;
  T_auto_bDelete_array<T> fresh;
  if (!fresh.alloc(src.count)) return FALSE;
  std::copy(src.data, src.data + src.count, fresh.data);
  // The swaps hand dst's old array to `fresh`, whose destructor releases it on return; copying an
  // array onto itself works the same way.
  std::swap(dst.data, fresh.data);
  std::swap(dst.count, fresh.count);
  return TRUE;  // `fresh` now releases what dst held
}

}  // namespace

Bool copy_TautoLongArr(T_auto_bDelete_array<LONG>& dst, T_auto_bDelete_array<LONG>& src) {
  return copy_auto_array(dst, src);
}

Bool copy_TautoRealArr(T_auto_bDelete_array<Real>& dst, T_auto_bDelete_array<Real>& src) {
  return copy_auto_array(dst, src);
}

Bool copy_TautoVectorArr(T_auto_bDelete_array<LVector>& dst, T_auto_bDelete_array<LVector>& src) {
  return copy_auto_array(dst, src);
}
