/*
 * Reads a document's times by a selector and answers them as BaseTime, as whole frames or as
 * frame-snapped seconds. Selector 1 is the current time, 2 and 3 the minimum and maximum, 4 and 5
 * the loop minimum and maximum, and anything else time 0. Functions that take an object find its
 * document through GetRelevantDocument, falling back to the active document. The track helpers
 * find an animation track by description ID and evaluate it, answering a preset when there is no
 * track or no usable value.
 */
#include "my_standards/scene/susi0_doctime.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsdk/hs_container.h"
#include "my_standards/scene/susi0_params.h"

// A null node answers the active document whatever fallback says; a node outside any document
// answers it only when fallback is nonzero.
BaseDocument* GetRelevantDocument(GeListNode* node, int fallback) {
  if (!node) return GetActiveDocument();
  BaseDocument* doc = node->GetDocument();
  if (doc) return doc;
  return fallback ? GetActiveDocument() : nullptr;
}

namespace {

BaseTime selected_time(const BaseDocument& doc, LONG selector) {
  switch (selector) {
    case 1:
      return doc.GetTime();
    case 2:
      return doc.GetMinTime();
    case 3:
      return doc.GetMaxTime();
    case 4:
      return doc.GetLoopMinTime();
    case 5:
      return doc.GetLoopMaxTime();
    default:
      return BaseTime(0, 1);
  }
}

// The host never reports less than one frame per second; a lower value would
// only divide by zero.
LONG safe_fps(const BaseDocument& doc) { return doc.GetFps() < 1 ? 1 : doc.GetFps(); }

// The whole frame of a time by the frame rule; the default when the
// denominator is below 1 or the quotient is not a number.
LONG frame_of(const BaseTime& t, LONG fps, LONG default_frame) {
  const double den = std::floor(t.GetDenominator());
  // Written as !(den >= 1) so that a NaN denominator also takes the default.
  if (!(den >= 1)) return default_frame;
  // At 30 fps a time of 5/2 s gives floor(150) / 2 = 75; at 25 fps, 1/3 s gives 25 / 3, truncated
  // to 8. trunc rounds negative quotients towards zero.
  const double q = std::trunc(std::floor(fps * t.GetNumerator()) / den);
  if (std::isnan(q)) return default_frame;
  // Clamping before the cast keeps out-of-range values defined.
  if (q <= static_cast<double>(MINLONGl)) return MINLONGl;
  if (q >= static_cast<double>(MAXLONGl)) return MAXLONGl;
  return static_cast<LONG>(q);
}

BaseDocument* document_of(BaseObject* object) { return GetRelevantDocument(object, 1); }

}  // namespace

LONG _get_doctime_frame(BaseDocument* doc, LONG default_frame, LONG selector) {
  if (!doc) return default_frame;
  return frame_of(selected_time(*doc, selector), safe_fps(*doc), default_frame);
}

LONG doc_get_doctime_frame(BaseDocument* doc, LONG default_frame, LONG selector) {
  return _get_doctime_frame(doc, default_frame, selector);
}

LONG get_doctime_frame______(BaseDocument* doc, LONG default_frame) {
  return _get_doctime_frame(doc, default_frame, 1);
}

LONG doc_clamp_frame(BaseDocument* doc, LONG frame) {
  if (!doc) return frame;
  const LONG first = _get_doctime_frame(doc, 0, 2);
  // last is raised to first, so std::clamp always gets lo <= hi; with frames 0 to 90, frame 120
  // becomes 90.
  const LONG last = std::max(first, _get_doctime_frame(doc, first, 3));
  return std::clamp(frame, first, last);
}

LONG frame_count(LONG first, LONG last) {
  // Computed in 64 bits so that first = MINLONGl with last = MAXLONGl cannot overflow; the result
  // is then clamped back into LONG. Frames 0 to 90 count 91.
  const LLONG count = static_cast<LLONG>(last) - first + 1;
  return static_cast<LONG>(std::clamp<LLONG>(count, MINLONGl, MAXLONGl));
}

BaseTime doc_get_doctime_BaseTime(BaseDocument* doc, LONG selector) {
  return doc ? selected_time(*doc, selector) : BaseTime(0, 1);
}

double _get_doctime_LReal(BaseDocument* doc, LONG selector) {
  if (!doc) return 0.0;
  // Seconds are whole frames divided by the rate, so 1/3 s at 25 fps answers 8 / 25 = 0.32.
  return static_cast<double>(_get_doctime_frame(doc, -1, selector)) / safe_fps(*doc);
}

double _get_doctime_Real(BaseDocument* doc, LONG selector) { return _get_doctime_LReal(doc, selector); }

double doc_get_doctime_Real(BaseDocument* doc, LONG selector) { return _get_doctime_LReal(doc, selector); }

LONG get_doctime_frame(BaseObject* object, LONG default_frame, LONG selector) {
  return _get_doctime_frame(document_of(object), default_frame, selector);
}

double get_doctime_LReal(BaseObject* object, LONG selector) {
  return _get_doctime_LReal(document_of(object), selector);
}

double get_doctime_Real(BaseObject* object, LONG selector) { return get_doctime_LReal(object, selector); }

BaseTime get_doctime_BaseTime(BaseObject* object, LONG default_seconds, LONG selector) {
  BaseDocument* doc = document_of(object);
  return doc ? selected_time(*doc, selector) : BaseTime(static_cast<double>(default_seconds));
}

LONG get_doc_Fps(BaseObject* object) {
  BaseDocument* doc = document_of(object);
  return doc ? doc->GetFps() : 1;
}

double get_doc_frame_seconds(BaseObject* object) {
  // Documents keep a rate of at least 1.
  return static_cast<double>(get_doctime_frame(object, -1, 1)) / static_cast<double>(get_doc_Fps(object));
}

CTrack* get_CTrack(GeListNode* node, LONG id, LONG type, LONG creator, void* fallback) {
  // A null node, or one that is not a BaseList2D, skips the search and answers fallback.
  auto* list = dynamic_cast<BaseList2D*>(node);
  if (list) {
    const DescID wanted(DescLevel(id, type, creator));
    for (CTrack* track = list->GetFirstCTrack(); track; track = track->GetNext()) {
      // The first track in list order with the matching ID wins.
      if (track->GetDescriptionID() == wanted) return track;
    }
  }
  return static_cast<CTrack*>(fallback);
}

double eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, double preset) {
  return track ? finite_or(track->GetValue(doc, time, fps), preset) : preset;
}

float eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, float preset) {
  const double v = eval_CTrack(track, time, doc, fps, static_cast<double>(preset));
  // Beyond single precision the value is as unusable as no number.
  return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : preset;
}

LONG eval_CTrack(CTrack* track, BaseTime time, BaseDocument* doc, LONG fps, LONG preset) {
  if (!track) return preset;
  // The value is truncated towards zero; infinities clamp to the LONG limits and NaN gives the
  // preset.
  const double v = std::trunc(track->GetValue(doc, time, fps));
  if (std::isnan(v)) return preset;
  if (v <= static_cast<double>(MINLONGl)) return MINLONGl;
  if (v >= static_cast<double>(MAXLONGl)) return MAXLONGl;
  return static_cast<LONG>(v);
}
