// Bitmaps: images loaded from TIFF files, used as icons and pictures.
//
// A module takes bitmaps with BaseBitmap::Alloc and gives them back with
// BaseBitmap::Free (both through the host allocator); AutoBitmap does both for
// one image of the module's res folder. Pixels are 8-bit RGBA, row 0 at the top.
#pragma once

#include <vector>

#include "hostsdk/hs_resource.h"
#include "hostsdk/hs_string.h"

// Answers of BaseBitmap::Init.
enum : LONG {
  BITMAP_LOADED = 1,
  BITMAP_MISSING = -1,     // no such file, or it cannot be opened
  BITMAP_UNREADABLE = 2,   // not an image this host reads, or damaged
  BITMAP_TOO_LARGE = 3,    // wider or higher than BITMAP_MAX_SIDE
  BITMAP_OUT_OF_MEMORY = 4,
};

// Images beyond this many pixels on a side are refused before anything is read.
inline constexpr LONG BITMAP_MAX_SIDE = 4096;

class BaseBitmap {
 public:
  BaseBitmap() = default;
  ~BaseBitmap() = default;
  BaseBitmap(const BaseBitmap&) = default;
  BaseBitmap& operator=(const BaseBitmap&) = default;

  // An empty bitmap (0 x 0), or null when memory runs out.
  static BaseBitmap* Alloc();
  // Releases a bitmap from Alloc and nulls the pointer; null is harmless.
  static void Free(BaseBitmap*& bmp);

  // Loads the image file `name`; BITMAP_LOADED only for a readable image.
  // On any other answer the bitmap is left empty.
  LONG Init(const Filename& name);

  LONG GetBw() const { return width_; }
  LONG GetBh() const { return height_; }
  // 0xRRGGBBAA of one pixel; 0 outside the image.
  ULONG GetPixel(LONG x, LONG y) const;
  // Makes `dst` a copy of the w x h region at (x, y); FALSE (dst unchanged)
  // when the region is empty or does not lie inside this bitmap.
  Bool GetPart(LONG x, LONG y, LONG w, LONG h, BaseBitmap* dst) const;

 private:
  LONG Load(const char* path);

  LONG width_ = 0;
  LONG height_ = 0;
  std::vector<ULONG> pixels_;  // width_ * height_, row by row
};

// One image of the module's res folder, freed when it goes out of scope.
// Converts to null when the file does not load.
class AutoBitmap {
 public:
  explicit AutoBitmap(const String& res_file) : bmp_(BaseBitmap::Alloc()) {
    if (bmp_ && bmp_->Init(GeGetPluginPath() + Filename("res") + Filename(res_file)) != BITMAP_LOADED) {
      BaseBitmap::Free(bmp_);
    }
  }
  ~AutoBitmap() { BaseBitmap::Free(bmp_); }
  AutoBitmap(const AutoBitmap&) = delete;
  AutoBitmap& operator=(const AutoBitmap&) = delete;

  operator BaseBitmap*() const { return bmp_; }  // NOLINT(google-explicit-constructor)

 private:
  BaseBitmap* bmp_;
};
