// Bitmaps a module draws itself: a black picture of a given size, a pen,
// lines and pixels clipped to the picture, an alpha channel, and clones.
#include <algorithm>
#include <cstdlib>
#include <new>

#include "hostsdk/hs_bitmap.h"

namespace {

constexpr ULONG kOpaqueBlack = 0x000000FFU;
constexpr ULONG kAlphaMask = 0x000000FFU;

ULONG ColourPart(LONG value) { return static_cast<ULONG>(std::clamp<LONG>(value, 0, 255)); }

ULONG Rgb(LONG r, LONG g, LONG b) { return ColourPart(r) << 24 | ColourPart(g) << 16 | ColourPart(b) << 8; }

// Exact for every pair of LONG end points: their products need more than 64 bits.
__extension__ using Wide = __int128;

// n / d rounded to the nearest whole number, halves away from zero; d > 0.
Wide RoundedQuotient(Wide n, Wide d) { return n >= 0 ? (2 * n + d) / (2 * d) : -((-2 * n + d) / (2 * d)); }

}  // namespace

void BaseBitmap::Clear() {
  width_ = height_ = 0;
  pixels_.clear();
  has_alpha_ = false;
}

LONG BaseBitmap::Init(LONG w, LONG h, LONG depth, LONG) {
  Clear();
  if (w < 1 || h < 1 || depth != 24) return BITMAP_WRONG_FORMAT;
  if (w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) return BITMAP_TOO_LARGE;
  try {
    pixels_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), kOpaqueBlack);
  } catch (const std::bad_alloc&) {
    return BITMAP_OUT_OF_MEMORY;
  }
  width_ = w;
  height_ = h;
  return BITMAP_LOADED;
}

BaseBitmap* BaseBitmap::GetClone() const {
  BaseBitmap* clone = Alloc();
  if (!clone) return nullptr;
  try {
    *clone = *this;
  } catch (const std::bad_alloc&) {
    Free(clone);
  }
  return clone;
}

ULONG& BaseBitmap::At(LONG x, LONG y) {
  return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void BaseBitmap::Plot(LONG x, LONG y, ULONG rgb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  ULONG& pixel = At(x, y);
  pixel = rgb | (pixel & kAlphaMask);
}

void BaseBitmap::SetPen(LONG r, LONG g, LONG b) { pen_ = Rgb(r, g, b); }

Bool BaseBitmap::SetPixel(LONG x, LONG y, LONG r, LONG g, LONG b) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return FALSE;
  Plot(x, y, Rgb(r, g, b));
  return TRUE;
}

// Walks the longer axis one pixel at a time, but only over the stretch that
// lies inside the bitmap: end points far outside cost nothing.
void BaseBitmap::Line(LONG x1, LONG y1, LONG x2, LONG y2) {
  if (width_ < 1 || height_ < 1) return;
  const Wide dx = Wide{x2} - x1, dy = Wide{y2} - y1;
  const Wide abs_dx = dx < 0 ? -dx : dx, abs_dy = dy < 0 ? -dy : dy;
  const bool along_x = abs_dx >= abs_dy;
  const Wide steps = along_x ? abs_dx : abs_dy;
  if (steps == 0) {
    Plot(x1, y1, pen_);
    return;
  }
  const Wide major_start = along_x ? x1 : y1, minor_start = along_x ? y1 : x1;
  const Wide major_dir = (along_x ? dx : dy) < 0 ? -1 : 1;
  const Wide minor_delta = along_x ? dy : dx;
  const Wide last_inside = (along_x ? width_ : height_) - 1;
  // The steps t at which the major coordinate major_start + major_dir * t lies inside.
  const Wide first_t = std::max<Wide>(0, major_dir > 0 ? -major_start : major_start - last_inside);
  const Wide last_t = std::min<Wide>(steps, major_dir > 0 ? last_inside - major_start : major_start);
  for (Wide t = first_t; t <= last_t; ++t) {
    const Wide major = major_start + major_dir * t;
    const Wide minor = minor_start + RoundedQuotient(t * minor_delta, steps);
    if (minor < 0 || minor > (along_x ? height_ : width_) - 1) continue;
    const LONG x = static_cast<LONG>(along_x ? major : minor), y = static_cast<LONG>(along_x ? minor : major);
    Plot(x, y, pen_);
  }
}

Bool BaseBitmap::AddAlphaChannel() {
  if (pixels_.empty()) return FALSE;
  if (has_alpha_) return TRUE;
  for (ULONG& pixel : pixels_) pixel &= ~kAlphaMask;
  has_alpha_ = true;
  return TRUE;
}

Bool BaseBitmap::SetAlphaPixel(LONG x, LONG y, LONG alpha) {
  if (!has_alpha_ || x < 0 || y < 0 || x >= width_ || y >= height_) return FALSE;
  ULONG& pixel = At(x, y);
  pixel = (pixel & ~kAlphaMask) | ColourPart(alpha);
  return TRUE;
}

LONG BaseBitmap::GetAlphaPixel(LONG x, LONG y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return has_alpha_ ? static_cast<LONG>(GetPixel(x, y) & kAlphaMask) : 255;
}
