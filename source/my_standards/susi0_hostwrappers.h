// Thin wrappers that create and release host objects. Each runs the
// allocation trace, then makes its one host call. The `id` argument names the
// calling site and is not read. A Free wrapper hands the caller's pointer to
// the host by reference: the host releases the object and sets it to null.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_file.h"

// A new closed file, or null.
BaseFile* call_BaseFile_Alloc(LONG id);
void call_BaseFile_Free(BaseFile*& file, LONG id);

// A new empty bitmap, or null.
BaseBitmap* call_BaseBitmap_Alloc(LONG id);
void call_BaseBitmap_Free(BaseBitmap*& bmp, LONG id);
