// The pieces of the sound displays that both pictures share: which frames
// the result display shows, and the alpha channel that leaves black clear.
#include "object/sound/display/grav_tween_display.h"

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_document.h"
#include "my_standards/scene/susi0_doctime.h"

LONG get_sounddisplay_I_malen_flags(GeListNode* node, LONG, LONG) {
  BaseDocument* doc = GetRelevantDocument(node, 1);
  const LONG current = doc_get_doctime_frame(doc, 0, 1);
  const LONG first = doc_get_doctime_frame(doc, 0, 2);
  const LONG last = doc_get_doctime_frame(doc, 0, 3);
  if (static_cast<LLONG>(last) - first <= 1) return 2;
  if (current == first) return 3;
  return current != last ? 7 : 6;
}

void insert_bitmap_alpha_0_0_0(BaseBitmap* bmp, LONG) {
  if (!bmp || !bmp->AddAlphaChannel()) return;
  for (LONG y = 0; y < bmp->GetBh(); ++y) {
    for (LONG x = 0; x < bmp->GetBw(); ++x) {
      if ((bmp->GetPixel(x, y) & 0xFFFFFF00U) != 0) bmp->SetAlphaPixel(x, y, 255);
    }
  }
}
