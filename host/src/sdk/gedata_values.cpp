// The values a GeData keeps on the heap, made where the host allocates: the
// host's allocation failures reach them, and a refused value leaves the
// GeData empty instead of ending the process.
#include <new>

#include "hostsdk/hs_container.h"
#include "os_table.h"

template <typename T>
void GeData::KeepOnHeap(const T& v) {
  if (hostimpl::RefuseValueStorage()) return;
  try {
    v_ = HeapValue<T>(v);
  } catch (const std::bad_alloc&) {
    v_ = std::monostate();
  }
}

GeData::GeData(const BaseTime& v) { KeepOnHeap(v); }
GeData::GeData(const LVector& v) { KeepOnHeap(v); }
GeData::GeData(const LMatrix& v) { KeepOnHeap(v); }
GeData::GeData(const String& v) { KeepOnHeap(v); }
GeData::GeData(const Filename& v) { KeepOnHeap(v); }
GeData::GeData(const BaseLink& v) { KeepOnHeap(v); }
