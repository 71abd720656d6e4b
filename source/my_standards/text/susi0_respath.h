// Files of the module's own res folder.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_string.h"

// Sets `path` to `file` inside the module's res folder. FALSE (path unchanged)
// for a name that could reach outside that folder or names no file: empty,
// with a path separator, or with "..".
Bool res_file_path(const String& file, Filename& path);

// Loads `file` of the res folder into `bmp`: the answer of BaseBitmap::Init,
// or BITMAP_MISSING for a name res_file_path refuses or a null bitmap.
LONG init_bitmap_from_res(BaseBitmap* bmp, const String& file);
