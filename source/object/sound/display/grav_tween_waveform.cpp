// The waveform picture of a tag's evaluated sound: coloured bars for the parts
// of the document each piece of the sound falls into, the samples' extremes
// per column above them, and markers for the document and loop ends.
#include <algorithm>
#include <cmath>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_document.h"
#include "my_standards/math/susi0_interval.h"
#include "my_standards/scene/susi0_doctime.h"
#include "my_standards/scene/susi0_hostwrappers.h"
#include "my_standards/text/susi0_resnumbers.h"
#include "object/sound/display/grav_tween_display.h"
#include "object/sound/store/sndpatch2_handle.h"

namespace {

constexpr double wave_seconds_per_sample = 1.0 / 44100.0;
constexpr LONG wave_size_string = 470200;
constexpr LONG wave_colour_strings[hdraw_colour_count] = {470210, 470220, 400741, 400742,
                                                          400743, 400744, 400745, 400746};
constexpr LONG wave_bar_rows = 5;
constexpr LONG wave_full_scale = 32767;

// The default colours, as 0..255 numbers: a transparent background, a light
// waveform, dark bars outside the document, blue ones inside it and a yellow
// loop.
constexpr LONG wave_default_rgb[hdraw_colour_count][3] = {
    {0, 0, 0},      {210, 210, 210}, {90, 90, 90}, {60, 170, 230},
    {250, 220, 60}, {60, 170, 230},  {90, 90, 90}, {120, 120, 120},
};

void wave_pen(BaseBitmap& bmp, const Hdraw_colour& c) {
  bmp.SetPen(hdraw_pixel(255.255 * c.r), hdraw_pixel(255.255 * c.g), hdraw_pixel(255.255 * c.b));
}

// Pixels per second of the time axis. A document of no length counts one
// frame, and a picture too narrow for the margins keeps one pixel.
double wave_pixels_per_second(const Hdraw_soundBitmap_B_parms& p) {
  double length = p.doc_max - p.doc_min;
  if (!(length > 0.0)) length = 1.0 / static_cast<double>(std::max(p.fps, LONG{1}));
  return static_cast<double>(std::max(p.width - 20, LONG{1})) / length;
}

void wave_markers(BaseBitmap& bmp, const Hdraw_soundBitmap_B_parms& p, double pps) {
  const LONG w = p.width;
  const LONG h = p.height;
  bmp.SetPen(255, 127, 63);
  bmp.Line(10, h - 4, 10, 2);
  bmp.SetPen(125, 127, 63);
  bmp.Line(w - 10, h - 4, w - 10, 2);
  const LONG loop_start = hdraw_pixel(10.0 + pps * (p.loop_min - p.doc_min));
  const LONG loop_end = hdraw_pixel(10.0 + pps * (p.loop_max - p.doc_min));
  bmp.SetPen(255, 227, 93);
  bmp.Line(loop_start, h - 6, loop_start, 6);
  bmp.SetPen(215, 127, 63);
  bmp.Line(loop_end, h - 6, loop_end, 6);
}

void wave_no_sound(BaseBitmap& bmp, const Hdraw_soundBitmap_B_parms& p) {
  const LONG w = p.width;
  const LONG h = p.height;
  wave_pen(bmp, p.colours[hdraw_no_sound_bar]);
  for (LONG row = h - 1; row >= h - wave_bar_rows; --row) bmp.Line(3, row, w - 3, row);
  wave_pen(bmp, p.colours[hdraw_waveform]);
  for (LONG x = 3; x < w - 2; x += 2) bmp.Line(x, (h - 9) / 2, x, (h - 9) / 2);
}

// The samples of the picture and where the view lies in time.
struct WaveView {
  const WORD* samples = nullptr;
  LONG n = 0;
  double pps = 1.0;
  double left = 0.0;   // time of column 0's left edge, nine columns before the document start
  double right = 0.0;  // time of the last column
  double start = 0.0;  // the sound's start in document time
};

LONG wave_row(LONG v, LONG h) {
  const LONG half = (h - 1) / 2;
  const LONG centre = (h - 9) / 2;
  return hdraw_pixel(static_cast<double>(v) * (-static_cast<double>(half) / wave_full_scale) + centre);
}

// Sample index of a time within the sound, kept inside 0..n-1.
LONG wave_sample_at(const WaveView& v, double t) {
  const double index = std::clamp((t - v.start) * 44100.0, 0.0, static_cast<double>(v.n - 1));
  return std::isnan(index) ? 0 : static_cast<LONG>(index);
}

// One region [s0, s1] of the sound: its bar, then each column's extremes.
// A column takes k samples, k following from the region's width (at least one
// pixel); no column reads past the region's last sample.
void wave_region(BaseBitmap& bmp, const Hdraw_soundBitmap_B_parms& p, const WaveView& v, double s0, double s1,
                 const Hdraw_colour& bar) {
  const LONG last_column = p.width - 1;
  const LONG x0 = std::clamp(hdraw_pixel((s0 - v.left) * v.pps), LONG{0}, last_column);
  const LONG x1 = std::clamp(hdraw_pixel((s1 - v.left) * v.pps), x0, last_column);
  wave_pen(bmp, bar);
  for (LONG row = p.height - 1; row >= p.height - wave_bar_rows; --row) bmp.Line(x0, row, x1, row);
  wave_pen(bmp, p.colours[hdraw_waveform]);
  const LONG first = wave_sample_at(v, s0);
  const LONG last = wave_sample_at(v, s1);
  const LONG k = (last - first) / std::max(x1 - x0, LONG{1});
  const LONG per_column = std::max(k, LONG{1});
  for (LONG c = 0; c <= x1 - x0; ++c) {
    const LLONG begin = first + static_cast<LLONG>(c) * per_column;
    if (begin > last) break;
    const LLONG end = std::min(begin + per_column - 1, static_cast<LLONG>(last));
    LONG hi = std::max(LONG{v.samples[begin]}, -wave_full_scale);
    LONG lo = std::min(LONG{v.samples[begin]}, wave_full_scale);
    for (LLONG i = begin + 1; i <= end; ++i) {
      hi = std::max(hi, LONG{v.samples[i]});
      lo = std::min(lo, LONG{v.samples[i]});
    }
    bmp.Line(x0 + c, wave_row(hi, p.height), x0 + c, wave_row(lo, p.height));
  }
}

struct WaveRegion {
  double from, to;
  bool wanted;
  int colour;
};

void wave_sound(BaseBitmap& bmp, const Hdraw_soundBitmap_B_parms& p, const WaveView& v) {
  const double end = v.start + static_cast<double>(v.n) * wave_seconds_per_sample;
  if (zwei_intervalle_A(v.start, end, v.left, v.right)._check() == 0) return;
  const WaveRegion regions[] = {
      {v.left, p.doc_min, true, hdraw_before_start},
      {p.doc_min, p.loop_min, p.doc_min < p.loop_min, hdraw_start_to_loop},
      {p.loop_min, p.loop_max, true, hdraw_loop},
      {p.loop_max, p.doc_max, p.doc_max > p.loop_max, hdraw_loop_to_end},
      {p.doc_max, v.right, true, hdraw_after_end},
  };
  for (const WaveRegion& r : regions) {
    if (!r.wanted || r.to == v.start) continue;
    if (&r == &regions[4] && r.from == end) continue;
    if (zwei_intervalle_A(r.from, r.to, v.start, end)._check() == 0) continue;
    Real s0 = 0.0;
    Real s1 = 0.0;
    if (!intervall_schnitt(r.from, r.to, v.start, end, s0, s1)) continue;
    wave_region(bmp, p, v, s0, s1, p.colours[r.colour]);
  }
}

// The handle's built sound as 16-bit mono samples; false when it holds none.
bool wave_samples(Twrap_BaseSound* handle, WaveView& v) {
  Tmy_BaseSound* sound = handle ? handle->built_sound : nullptr;
  if (!sound) return false;
  int stereo = 0;
  int b16 = 0;
  LONG n = 0;
  sound->GetSoundInfo(&stereo, &b16, nullptr, &n, nullptr, nullptr);
  v.samples = static_cast<const WORD*>(sound->GetRAW());
  v.n = n;
  return v.samples && n > 0 && !stereo && b16;
}

}  // namespace

LONG hdraw_pixel(double v) {
  constexpr double limit = 16777216.0;
  if (std::isnan(v)) return 0;
  return static_cast<LONG>(std::clamp(v, -limit, limit));
}

Hdraw_colour hdraw_default_colour(int index) {
  const LONG* rgb = wave_default_rgb[std::clamp(index, 0, hdraw_colour_count - 1)];
  return {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
}

LONG zwei_intervalle_A::_check() const {
  if (b_ < c_ || a_ > d_) return 0;
  const LONG p = b_ < d_ ? 1 : b_ == d_ ? 2 : 3;
  const LONG q = c_ > a_ ? 1 : c_ == a_ ? 2 : 3;
  return 10 * p + q;
}

Hdraw_soundBitmap_B_parms::Hdraw_soundBitmap_B_parms()
    : current_time(0.0),
      doc_min(0.0),
      doc_max(0.0),
      loop_min(0.0),
      loop_max(0.0),
      fps(30),
      width(hdraw_default_width),
      height(hdraw_default_height) {
  for (int i = 0; i < hdraw_colour_count; ++i) colours[i] = hdraw_default_colour(i);
  drawn = inputs();
}

Hdraw_soundBitmap_B_parms::~Hdraw_soundBitmap_B_parms() { BaseBitmap::Free(cached); }

void Hdraw_soundBitmap_B_parms::hdsbb_fill_docdata(GeListNode* node) {
  BaseDocument* doc = GetRelevantDocument(node, 1);
  if (!doc) return;
  current_time = _get_doctime_LReal(doc, 1);
  doc_min = _get_doctime_LReal(doc, 2);
  doc_max = _get_doctime_LReal(doc, 3);
  loop_min = _get_doctime_LReal(doc, 4);
  loop_max = _get_doctime_LReal(doc, 5);
  fps = std::max(doc->GetFps(), LONG{1});
}

void Hdraw_soundBitmap_B_parms::read_size_and_colours() {
  LONG w = 0;
  LONG h = 0;
  const bool sized = extract_2_GeStrings_Long(wave_size_string, w, h);
  width = sized ? w : hdraw_default_width;
  height = sized ? h : hdraw_default_height;
  for (int i = 0; i < hdraw_colour_count; ++i) {
    LONG rgb[3] = {};
    if (!extract_3_GeStrings_Long(wave_colour_strings[i], rgb[0], rgb[1], rgb[2])) {
      colours[i] = hdraw_default_colour(i);
      continue;
    }
    // Numbers beyond 255 are held there, so that a pen never overflows.
    for (LONG& part : rgb) part = std::clamp(part, LONG{0}, LONG{255});
    colours[i] = {rgb[0] / 255.0, rgb[1] / 255.0, rgb[2] / 255.0};
  }
}

Hdraw_drawn_inputs Hdraw_soundBitmap_B_parms::inputs() const {
  return {doc_min, doc_max, loop_min, loop_max, checksum_to_draw, time_offset};
}

LONG Hdraw_soundBitmap_B_parms::need_recompute(const Hdraw_drawn_inputs* previous, const GeListNode*) const {
  if (!cached || !previous) return 1;
  const Hdraw_drawn_inputs now = inputs();
  const bool same = now.doc_min == previous->doc_min && now.doc_max == previous->doc_max &&
                    now.loop_min == previous->loop_min && now.loop_max == previous->loop_max &&
                    now.checksum == previous->checksum && now.time_offset == previous->time_offset;
  return same ? 0 : 1;
}

BaseBitmap* Hdraw_soundBitmap_B_parms::comp_soundbitmap_neuA(LONG a, LONG keep) {
  BaseBitmap* bmp = comp_soundbitmap_neuB(a, 0);
  if (bmp && colours[hdraw_transparency] == Hdraw_colour{}) {
    insert_bitmap_alpha_0_0_0(bmp, 0);
    // Without its alpha channel the picture would show its background: no
    // picture rather than another one.
    if (!bmp->HasAlphaChannel()) call_BaseBitmap_Free(bmp, 0x77617665);
  }
  if (keep == 1) {
    BaseBitmap::Free(cached);
    cached = bmp ? bmp->GetClone() : nullptr;
    drawn = inputs();
  }
  return bmp;
}

BaseBitmap* Hdraw_soundBitmap_B_parms::comp_soundbitmap_neuB(LONG, LONG) const {
  BaseBitmap* bmp = call_BaseBitmap_Alloc(0x77617665);
  if (!bmp) return nullptr;
  if (bmp->Init(width, height, 24, 0) != BITMAP_LOADED) {
    call_BaseBitmap_Free(bmp, 0x77617665);
    return nullptr;
  }
  WaveView view;
  view.pps = wave_pixels_per_second(*this);
  if (wave_samples(sound, view)) {
    view.left = doc_min - 9.0 / view.pps;
    view.right = view.left + static_cast<double>(width - 1) / view.pps;
    view.start = doc_min + time_offset;
    wave_sound(*bmp, *this, view);
  } else {
    wave_no_sound(*bmp, *this);
  }
  wave_markers(*bmp, *this, view.pps);
  return bmp;
}
