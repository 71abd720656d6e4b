// The values a GeData keeps on the heap, made where the host allocates: the
// host's allocation failures reach them, and a refused value leaves the
// GeData empty instead of ending the process.
#include <new>

#include "hostsdk/hs_container.h"
#include "os_table.h"

template <typename T>
void GeData::KeepOnHeap(LONG type, const T& v) {
  if (hostimpl::RefuseValueStorage()) return;
  try {
    v_ = HeapValue<T>(v);
    type_ = type;
  } catch (const std::bad_alloc&) {
    v_ = std::monostate();
  }
}

GeData::GeData(const BaseTime& v) { KeepOnHeap(DA_TIME, v); }
GeData::GeData(const LVector& v) { KeepOnHeap(DA_VECTOR, v); }
GeData::GeData(const LMatrix& v) { KeepOnHeap(DA_MATRIX, v); }
GeData::GeData(const String& v) { KeepOnHeap(DA_STRING, v); }
GeData::GeData(const Filename& v) { KeepOnHeap(DA_FILENAME, v); }
