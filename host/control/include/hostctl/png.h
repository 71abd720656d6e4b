// Pictures the host shows, saved as PNG files for people to look at: a bitmap,
// or the canvas a user area painted. Pixels are written as 8-bit RGBA, each
// enlarged to a block of scale x scale pixels.
#pragma once

#include <string>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_dialog.h"

namespace hostctl {

// Writes bmp to `file` (replacing a file there). False, with the reason in
// *error and no file left behind, for an empty bitmap, a scale below 1, a
// picture wider or higher than BITMAP_MAX_SIDE once enlarged, or a file that
// cannot be written.
bool SaveBitmapPng(const BaseBitmap& bmp, const std::string& file, LONG scale = 1, std::string* error = nullptr);
// The same for the canvas of a user area, as its last drawing left it.
bool SaveUserAreaPng(const GeUserArea& area, const std::string& file, LONG scale = 1,
                     std::string* error = nullptr);

}  // namespace hostctl
