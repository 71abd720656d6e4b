// The two pictures of a sound variation tag's panel: the waveform of its
// evaluated sound along the document's time line, and the result display,
// the raw sound value one frame before, at and after the current frame.
//
// The waveform is cached in the tag's display record and drawn again only
// when the document's range, the loop, the sound (by checksum) or the time
// offset changed; the result display is drawn anew for every request. A
// bitmap the painters answer belongs to the caller.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/store/sndpatch2_checksum.h"

class BaseBitmap;
class GeListNode;
class Twrap_BaseSound;

// One display colour, each part in 0..1.
struct Hdraw_colour {
  Real r = 0.0;
  Real g = 0.0;
  Real b = 0.0;
  bool operator==(const Hdraw_colour& other) const = default;
};

// The waveform's colours, in the order their strings come.
enum Hdraw_colour_index : int {
  hdraw_transparency = 0,  // black: the background becomes transparent
  hdraw_waveform,          // the waveform, and the dotted line of a picture without sound
  hdraw_before_start,      // bar before the document start
  hdraw_start_to_loop,     // from the document start to the loop start
  hdraw_loop,              // the loop range
  hdraw_loop_to_end,       // from the loop end to the document end
  hdraw_after_end,         // after the document end
  hdraw_no_sound_bar,      // the bar of a picture without sound
  hdraw_colour_count
};

// What a cached waveform picture was drawn from, besides size and colours.
struct Hdraw_drawn_inputs {
  Real doc_min = 0.0;
  Real doc_max = 0.0;
  Real loop_min = 0.0;
  Real loop_max = 0.0;
  Tchecksum16_type checksum;
  Real time_offset = 0.0;
};

// The tag's display record. Before its first refresh every time is 0, the
// frame rate 30 and the colours their defaults.
struct Hdraw_soundBitmap_B_parms {
  Hdraw_soundBitmap_B_parms();
  ~Hdraw_soundBitmap_B_parms();
  // The record owns its cached picture: it is not copied.
  Hdraw_soundBitmap_B_parms(const Hdraw_soundBitmap_B_parms&) = delete;
  Hdraw_soundBitmap_B_parms& operator=(const Hdraw_soundBitmap_B_parms&) = delete;

  // The five document times (seconds, on whole frames) and the frame rate of
  // the node's document, else of the active one; nothing without either.
  void hdsbb_fill_docdata(GeListNode* node);
  // Size and colours from the module's strings; a string that does not
  // yield its numbers gives the default size or that colour's default.
  void read_size_and_colours();
  // 1 when the waveform must be drawn again: no cached picture, or any of
  // the four range times, the checksum or the time offset differs from what
  // `previous` (the inputs of the cached picture) holds. The node is not read.
  LONG need_recompute(const Hdraw_drawn_inputs* previous, const GeListNode* node) const;
  // What the picture drawn now depends on.
  Hdraw_drawn_inputs inputs() const;

  // A new waveform picture (the caller owns it), transparent where black
  // when the transparency colour is black; null when no bitmap (or the alpha
  // channel it needs) could be had.
  // keep 1 also replaces the cached picture by a copy of it.
  BaseBitmap* comp_soundbitmap_neuA(LONG, LONG keep);
  // The picture itself, opaque; null when no bitmap could be had.
  BaseBitmap* comp_soundbitmap_neuB(LONG, LONG) const;

  Real current_time;
  Real doc_min;
  Real doc_max;
  Real loop_min;
  Real loop_max;
  LONG fps;
  LONG width;
  LONG height;
  Hdraw_colour colours[hdraw_colour_count];
  Twrap_BaseSound* sound = nullptr;  // the tag's evaluated-sound handle; not owned
  Tchecksum16_type checksum_to_draw;
  Real time_offset = 0.0;
  BaseBitmap* cached = nullptr;  // owned
  Hdraw_drawn_inputs drawn;      // what `cached` shows
};

// The default size of the waveform picture, and its colours.
inline constexpr LONG hdraw_default_width = 122;
inline constexpr LONG hdraw_default_height = 17;
Hdraw_colour hdraw_default_colour(int index);

// Two closed intervals [a, b] and [c, d] and how they overlap.
class zwei_intervalle_A {
 public:
  zwei_intervalle_A(const double& a, const double& b, const double& c, const double& d) : a_(a), b_(b), c_(c), d_(d) {}
  // 0 when they do not overlap (b < c or a > d); else 10 p + q with p 1, 2, 3
  // for b below, at, above d and q 1, 2, 3 for c above, at, below a.
  LONG _check() const;

 private:
  double a_, b_, c_, d_;
};

// Which frames the result display shows, as bits: 4 the frame before the
// current one, 2 the current frame, 1 the frame after. 2 for a document of
// at most two frames; 3 at the first frame; 6 at the last; else 7.
LONG get_sounddisplay_I_malen_flags(GeListNode* node, LONG, LONG);

// Adds an alpha channel to bmp in which every pixel that is not black is
// opaque and black is transparent. Callers pass 0; null is harmless.
void insert_bitmap_alpha_0_0_0(BaseBitmap* bmp, LONG);

// A pixel coordinate from a real one, truncated toward zero; far outside
// any bitmap it is held at +-2^24, and what is not a number gives 0, so
// that no conversion overflows and drawing can clip.
LONG hdraw_pixel(double v);

// The size of the result display.
inline constexpr LONG result_display_width = 216;
inline constexpr LONG result_display_height = 72;
