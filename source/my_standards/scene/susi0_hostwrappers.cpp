/*
 * Both traced templates run the memory trace with the site id first and then make exactly one host
 * Alloc or Free call; the copy_ptr pair makes neither call and answers its pointer unchanged.
 */
#include "my_standards/scene/susi0_hostwrappers.h"

#include "my_standards/core/susi0_memory.h"

namespace {

// The trace, then the host's own Alloc.
template <typename T, typename... Args>
T* traced_alloc(LONG id, Args... args) {
  deb_print_memtransactionnumber(id);
  return T::Alloc(args...);
}

// The trace, then the host's own Free through the caller's reference.
template <typename T>
void traced_free(T*& p, LONG id) {
  deb_print_memtransactionnumber(id);
  T::Free(p);
}

}  // namespace

BaseFile* call_BaseFile_Alloc(LONG id) { return traced_alloc<BaseFile>(id); }
void call_BaseFile_Free(BaseFile*& file, LONG id) { traced_free(file, id); }

void call_BaseDocument_Free(BaseDocument*& doc, LONG id) { traced_free(doc, id); }

BaseBitmap* call_BaseBitmap_Alloc(LONG id) { return traced_alloc<BaseBitmap>(id); }
void call_BaseBitmap_Free(BaseBitmap*& bmp, LONG id) { traced_free(bmp, id); }

BaseMaterial* call_BaseMaterial_Alloc(LONG id, LONG type) { return traced_alloc<BaseMaterial>(id, type); }
void call_BaseMaterial_Free(BaseMaterial*& mat, LONG id) { traced_free(mat, id); }

BaseObject* call_BaseObject_Alloc(LONG id, LONG type) { return traced_alloc<BaseObject>(id, type); }
void call_BaseObject_Free(BaseObject*& op, LONG id) { traced_free(op, id); }

SplineObject* call_SplineObject_Alloc(LONG id, LONG pcnt, SPLINETYPE type) {
  return traced_alloc<SplineObject>(id, pcnt, type);
}
void call_SplineObject_Free(SplineObject*& op, LONG id) { traced_free(op, id); }

PolygonObject* call_PolygonObject_Alloc(LONG id, LONG pcnt, LONG vcnt) {
  return traced_alloc<PolygonObject>(id, pcnt, vcnt);
}

Description* call_Description_Alloc(LONG id) { return traced_alloc<Description>(id); }

UVWTag* call_UVWTag_Alloc(LONG id, LONG count) { return traced_alloc<UVWTag>(id, count); }

AliasTrans* call_AliasTrans_Alloc(LONG id) { return traced_alloc<AliasTrans>(id); }
void call_AliasTrans_Free(AliasTrans*& trans, LONG id) { traced_free(trans, id); }

void call_VariableTag_Free(VariableTag*& tag, LONG id) { traced_free(tag, id); }

void call_AtomArray_Free(AtomArray*& arr, LONG id) { traced_free(arr, id); }

// No trace and no host call: the id is dropped and op comes back exactly as given.
BaseObject* call_BaseObject_copy_ptr(LONG, BaseObject* op) { return op; }
HostAtom* call_HostAtom_copy_ptr(LONG, HostAtom* op) { return op; }
