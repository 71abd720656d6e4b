/*
 * Each wrapper hands `id` to the allocation trace and then makes its single host call, so every
 * traced creation or release sits next to the host call it records.
 */
#include "susi0_hostwrappers.h"

#include "susi0_memory.h"

BaseFile* call_BaseFile_Alloc(LONG id) {
  deb_print_memtransactionnumber(id);
  return BaseFile::Alloc();
}

void call_BaseFile_Free(BaseFile*& file, LONG id) {
  deb_print_memtransactionnumber(id);
  BaseFile::Free(file);
}

BaseBitmap* call_BaseBitmap_Alloc(LONG id) {
  deb_print_memtransactionnumber(id);
  return BaseBitmap::Alloc();
}

void call_BaseBitmap_Free(BaseBitmap*& bmp, LONG id) {
  deb_print_memtransactionnumber(id);
  BaseBitmap::Free(bmp);
}
