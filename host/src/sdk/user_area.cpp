// The headless user area: an RGBA canvas that the drawing calls paint.
#include <algorithm>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_dialog.h"

Bool GeUserArea::Init() { return TRUE; }
Bool GeUserArea::InitValues() { return TRUE; }
// FALSE: no minimum size is given.
Bool GeUserArea::GetMinSize(LONG&, LONG&) { return FALSE; }
void GeUserArea::Sized(LONG, LONG) {}
void GeUserArea::DrawMsg(LONG, LONG, LONG, LONG, const BaseContainer&) {}

Bool GeUserArea::OffScreenOn() { return TRUE; }

void GeUserArea::ResizeCanvas(LONG w, LONG h) {
  // Any side outside 1..BITMAP_MAX_SIDE gives an empty 0×0 canvas, so every later Put or
  // CanvasPixel finds the coordinates outside. New pixels take the current background.
  if (w < 1 || h < 1 || w > BITMAP_MAX_SIDE || h > BITMAP_MAX_SIDE) w = h = 0;
  canvas_w_ = w;
  canvas_h_ = h;
  canvas_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), background);
}

// Pixels are stored row by row: on a 10-wide canvas, (3, 2) is entry 23. Outside the canvas the
// answer is 0.
ULONG GeUserArea::CanvasPixel(LONG x, LONG y) const {
  if (x < 0 || y < 0 || x >= canvas_w_ || y >= canvas_h_) return 0;
  return canvas_[static_cast<size_t>(y) * static_cast<size_t>(canvas_w_) + static_cast<size_t>(x)];
}

void GeUserArea::Put(LONG x, LONG y, ULONG rgba) {
  if (x < 0 || y < 0 || x >= canvas_w_ || y >= canvas_h_) return;
  canvas_[static_cast<size_t>(y) * static_cast<size_t>(canvas_w_) + static_cast<size_t>(x)] = rgba;
}

void GeUserArea::DrawRectangle(LONG x1, LONG y1, LONG x2, LONG y2) {
  // The corners may come in any order and are clamped to the canvas. A rectangle wholly off the
  // canvas leaves left > right or top > bottom, so nothing is painted. The fill is the background
  // colour.
  const LONG left = std::max<LONG>(std::min(x1, x2), 0), right = std::min(std::max(x1, x2), canvas_w_ - 1);
  const LONG top = std::max<LONG>(std::min(y1, y2), 0), bottom = std::min(std::max(y1, y2), canvas_h_ - 1);
  for (LONG y = top; y <= bottom; ++y) {
    for (LONG x = left; x <= right; ++x) Put(x, y, background);
  }
}

void GeUserArea::DrawBitmap(const BaseBitmap* bmp, LONG x, LONG y, LONG w, LONG h, LONG sx, LONG sy, LONG sw, LONG sh,
                            LONG) {
  // A null bitmap or an empty destination or source draws nothing. The last argument is ignored.
  if (!bmp || w < 1 || h < 1 || sw < 1 || sh < 1) return;
  // Only the destination pixels on the canvas are visited, so a huge w or h costs nothing.
  const long long first_x = std::max(0LL, -static_cast<long long>(x));
  // Computed in long long so that negative offsets and x + w cannot overflow LONG.
  const long long first_y = std::max(0LL, -static_cast<long long>(y));
  const long long last_x = std::min<long long>(w, static_cast<long long>(canvas_w_) - x);
  const long long last_y = std::min<long long>(h, static_cast<long long>(canvas_h_) - y);
  for (long long dy = first_y; dy < last_y; ++dy) {
    // Source rows and columns scale down by integer division: with w 4 and sw 2, dx 0 and 1 read
    // column sx, and dx 2 and 3 read sx + 1.
    const long long src_y = sy + dy * sh / h;
    for (long long dx = first_x; dx < last_x; ++dx) {
      const long long src_x = sx + dx * sw / w;
      // Destination pixels that map outside the bitmap are skipped and keep their canvas colour.
      if (src_x < 0 || src_y < 0 || src_x >= bmp->GetBw() || src_y >= bmp->GetBh()) continue;
      Put(static_cast<LONG>(x + dx), static_cast<LONG>(y + dy),
          bmp->GetPixel(static_cast<LONG>(src_x), static_cast<LONG>(src_y)));
    }
  }
}
