// Bitmaps: images loaded from TIFF files, used as icons and pictures, and
// pictures a module draws itself with a pen.
//
// A module takes bitmaps with BaseBitmap::Alloc and gives them back with
// BaseBitmap::Free (both through the host allocator); AutoBitmap does both for
// one image of the module's res folder. Pixels are 8-bit RGBA, row 0 at the
// top. A bitmap without an alpha channel is opaque everywhere.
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
  BITMAP_WRONG_FORMAT = 5,  // Init(w, h, depth, flags): a side below 1, or a depth other than 24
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
  // Makes the bitmap a w x h picture of `depth` bits with every pixel black,
  // without an alpha channel; BITMAP_LOADED when it did. On any other answer
  // the bitmap is left empty. `flags` has no effect.
  LONG Init(LONG w, LONG h, LONG depth, LONG flags);

  LONG GetBw() const { return width_; }
  LONG GetBh() const { return height_; }
  // 0xRRGGBBAA of one pixel; 0 outside the image.
  ULONG GetPixel(LONG x, LONG y) const;
  // Makes `dst` a copy of the w x h region at (x, y); FALSE (dst unchanged)
  // when the region is empty or does not lie inside this bitmap.
  Bool GetPart(LONG x, LONG y, LONG w, LONG h, BaseBitmap* dst) const;
  // A new bitmap (BaseBitmap::Alloc) with this one's pixels, alpha channel and
  // pen; null when memory runs out.
  BaseBitmap* GetClone() const;

  // --- Drawing: whatever falls outside the bitmap is left out ---
  // The colour of Line, each part kept to 0..255.
  void SetPen(LONG r, LONG g, LONG b);
  // Sets the pixels nearest the straight line from (x1, y1) to (x2, y2), both
  // ends included, to the pen's colour; their alpha stays.
  void Line(LONG x1, LONG y1, LONG x2, LONG y2);
  // Sets one pixel's colour (each part kept to 0..255); its alpha stays.
  // FALSE outside the bitmap.
  Bool SetPixel(LONG x, LONG y, LONG r, LONG g, LONG b);

  // --- Alpha channel ---
  // Adds an alpha channel in which every pixel is transparent (0); a channel
  // the bitmap has already is kept as it is. FALSE for an empty bitmap.
  Bool AddAlphaChannel();
  Bool HasAlphaChannel() const { return has_alpha_; }
  // Sets one pixel's alpha (kept to 0..255); FALSE outside the bitmap or
  // without an alpha channel.
  Bool SetAlphaPixel(LONG x, LONG y, LONG alpha);
  // One pixel's alpha: 255 without an alpha channel, 0 outside the bitmap.
  LONG GetAlphaPixel(LONG x, LONG y) const;

 private:
  LONG Load(const char* path);
  void Clear();
  // The pixel at (x, y), which must lie inside.
  ULONG& At(LONG x, LONG y);
  // Sets the colour of (x, y) when it lies inside, keeping its alpha.
  void Plot(LONG x, LONG y, ULONG rgb);

  LONG width_ = 0;
  LONG height_ = 0;
  std::vector<ULONG> pixels_;  // width_ * height_, row by row
  bool has_alpha_ = false;
  ULONG pen_ = 0;  // 0xRRGGBB00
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
