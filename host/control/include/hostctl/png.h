// Pictures the host shows, saved as PNG files for people to look at: a bitmap,
// or the canvas a user area painted. Pixels are written as 8-bit RGBA, each
// enlarged to a block of scale x scale pixels.
#pragma once

#include <string>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_dialog.h"

namespace hostctl {

// Writes bmp to `file`, replacing a file there as a whole (through a symbolic
// link: the file it leads to). False, with *error the line naming the file
// and why (NotWritten, hostctl/files.h), for an empty bitmap, a scale below
// 1, a picture wider or higher than BITMAP_MAX_SIDE once enlarged, a file
// that cannot be written, or a `file` that names something other than a
// regular file or a link to one; whatever is at `file` then stays as it was.
bool SaveBitmapPng(const BaseBitmap& bmp, const std::string& file, LONG scale = 1, std::string* error = nullptr);
// The same for the canvas of a user area, as its last drawing left it.
bool SaveUserAreaPng(const GeUserArea& area, const std::string& file, LONG scale = 1,
                     std::string* error = nullptr);

// The largest scale at which a w x h picture is written: enlarged further, a
// side would pass BITMAP_MAX_SIDE.
LONG LargestPngScale(LONG w, LONG h);

}  // namespace hostctl
