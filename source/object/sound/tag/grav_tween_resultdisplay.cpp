// The result display: the raw sound value over the frame before, the current
// frame and the frame after, each in a panel of its own, with the tag's two
// bounds as dashed lines across.
#include <algorithm>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/sound/tag/grav_tween.h"
#include "object/sound/display/grav_tween_display.h"

namespace {

constexpr LONG result_raw_request = 0x62746D70;  // 'btmp'
constexpr LONG result_last_x = result_display_width - 1;
constexpr LONG result_last_y = result_display_height - 1;
constexpr LONG result_base_row = 70;
constexpr double result_rows_per_unit = 68.0;
constexpr LONG result_columns = 67;  // per panel

struct ResultPanel {
  LONG flag;
  LONG first_column;
  double start_in_frames;  // where the panel starts, from the current time
};
constexpr ResultPanel result_panels[] = {{4, 1, -1.5}, {2, 72, -0.5}, {1, 144, 0.5}};

void result_outline(BaseBitmap& bmp, LONG x0, LONG x1) {
  bmp.Line(x0, 0, x1, 0);
  bmp.Line(x1, 0, x1, result_last_y);
  bmp.Line(x1, result_last_y, x0, result_last_y);
  bmp.Line(x0, result_last_y, x0, 0);
}

// The object the tag sits on: value requests measure time from its document.
BaseObject* result_object(GeListNode* node) {
  auto* list = static_cast<BaseList2D*>(node);
  return list && list->IsInstanceOf(HOST_BASE_TAG) ? static_cast<BaseTag*>(list)->GetObject() : nullptr;
}

LONG result_value_row(double v) { return result_base_row - hdraw_pixel(result_rows_per_unit * v); }

}  // namespace

void SoundVarTag_EvalSoundPart::OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis(
    GeListNode* node, BaseBitmap* bmp, LONG, LONG, LONG, LONG flags) {
  if (!bmp || bmp->Init(result_display_width, result_display_height, 24, 0) != BITMAP_LOADED) return;
  // Near black, so that the outlines stay opaque once black turns transparent.
  bmp->SetPen(0, 0, 1);
  for (int twice = 0; twice < 2; ++twice) result_outline(*bmp, 0, result_last_x);
  result_outline(*bmp, 0, 70);
  result_outline(*bmp, 71, 142);
  result_outline(*bmp, 143, result_last_x);

  BaseDocument* doc = GetRelevantDocument(node, 1);
  BaseObject* op = result_object(node);
  const double now = doc_get_doctime_Real(doc, 1);
  const double frame = 1.0 / static_cast<double>(std::max(doc ? doc->GetFps() : 1, LONG{1}));
  const double step = 0.014705882352941176 * frame;
  int valid = 0;
  const double value_now = objcall_get_soundlambda(op, now, valid, 1, result_raw_request);
  for (const ResultPanel& panel : result_panels) {
    if (!(flags & panel.flag)) continue;
    bmp->SetPen(0, 125, 0);
    double t = now + panel.start_in_frames * frame;
    for (LONG x = panel.first_column; x < panel.first_column + result_columns; ++x, t += step) {
      // Outside the sound the raw value is +-100: the line then leaves the bitmap and is clipped.
      bmp->Line(x, result_base_row, x, result_value_row(objcall_get_soundlambda(op, t, valid, 1, result_raw_request)));
    }
    if (panel.flag == 2) {
      bmp->SetPen(0, 255, 0);
      bmp->Line(106, result_base_row, 106, result_value_row(value_now));
    }
  }
  insert_bitmap_alpha_0_0_0(bmp, 0);
}

void SoundVarTag_EvalSoundPart::
    OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis_000_100_variante(
        GeListNode* node, BaseBitmap* bmp, LONG, LONG, LONG flags, double second, double first, LONG, LONG) {
  if (!bmp) return;
  OnMessage_SoundVarTag_EvalSoundPart_sounddisplay_malen_effektivergebnis(node, bmp, 0, 0, 0, flags);
  const LONG second_row = hdraw_pixel((1.0 - second) * result_last_y);
  const LONG first_row = hdraw_pixel((1.0 - first) * result_last_y);
  bmp->SetPen(255, 255, 0);
  bmp->Line(0, second_row, result_last_x, second_row);
  bmp->SetPen(0, 255, 255);
  bmp->Line(0, first_row, result_last_x, first_row);
  // The lines kept the alpha of what they crossed, transparent over the black
  // background; every other pixel of them is made opaque, so they show dashed.
  const LONG rows[] = {hdraw_pixel((1.0 - second) * (bmp->GetBh() - 1)),
                       hdraw_pixel((1.0 - first) * (bmp->GetBh() - 1))};
  for (LONG row : rows) {
    for (LONG x = 1; x < bmp->GetBw(); x += 2) {
      if ((bmp->GetPixel(x, row) & 0xFFFFFF00U) != 0) bmp->SetAlphaPixel(x, row, 255);
    }
  }
}
