/*
 * Compares the document values and time offset a tag's sound was last made for with the current
 * ones, and stores new ones. The document compare runs first, and the offset is compared only when
 * every document value matches. hsrd_CMPdoc_CMPusr_daten_changed folds the fine codes of the two
 * compares into coarser reasons. hsrd_SETdoc_SETusr_daten_changed stores both and marks the record
 * valid.
 */
#include "object/sound/tag/soundvartag_changes.h"

namespace {

// While the record is not valid, every compare answers this. The something_changed forms pass it
// through, so a caller testing for non-zero treats an invalid record as changed.
constexpr LONG not_valid = -1;
constexpr LONG offset_differs = 60;
constexpr LONG reason_unknown = 255;

}  // namespace

void Hsound_relevante_daten::hsrd_setdoc_daten(const Hsound_document_values& doc) {
  fps = doc.fps;
  min_frame = doc.min_frame;
  max_frame = doc.max_frame;
  loop_min_frame = doc.loop_min_frame;
  loop_max_frame = doc.loop_max_frame;
}

LONG Hsound_relevante_daten::hsrd_cmpdoc_daten_changed(const Hsound_document_values& doc) const {
  if (!valid) return not_valid;
  if (doc.fps != fps) return 10;
  if (doc.min_frame != min_frame) return 20;
  if (doc.max_frame != max_frame) return 30;
  if (doc.loop_min_frame != loop_min_frame) return 40;
  if (doc.loop_max_frame != loop_max_frame) return 50;
  return 0;
}

LONG Hsound_relevante_daten::hsrd_cmpdoc_daten_something_changed(const Hsound_document_values& doc) const {
  const LONG code = hsrd_cmpdoc_daten_changed(doc);
  return code > 0 ? 1 : code;
}

void Hsound_relevante_daten::hsrd_setusr_daten(Real offset) { time_offset = offset; }

LONG Hsound_relevante_daten::hsrd_cmpusr_daten_changed(Real offset) const {
  if (!valid) return not_valid;
  // The reals are compared exactly, so any difference at all counts as a changed offset.
  return offset != time_offset ? offset_differs : 0;
}

LONG Hsound_relevante_daten::hsrd_cmpusr_daten_something_changed(Real offset) const {
  const LONG code = hsrd_cmpusr_daten_changed(offset);
  return code > 0 ? 1 : code;
}

LONG Hsound_relevante_daten::hsrd_CMPdoc_CMPusr_daten_changed(const Hsound_document_values& doc, Real offset) const {
  // Only the first differing document value decides the reason: an end change together with an fps
  // change still answers 10.
  switch (hsrd_cmpdoc_daten_changed(doc)) {
    case 10:
      return 10;
    case 20:
    case 30:
      return 20;
    case 40:
    case 50:
      return 30;
    case 0: {
      const LONG user = hsrd_cmpusr_daten_changed(offset);
      if (user == 0) return 0;
      return user == offset_differs ? 40 : reason_unknown;
    }
    default:
      return reason_unknown;
  }
}

LONG Hsound_relevante_daten::hsrd_CMPdoc_CMPusr_daten_something_changed(const Hsound_document_values& doc,
                                                                        Real offset) const {
  return hsrd_cmpdoc_daten_something_changed(doc) != 0 || hsrd_cmpusr_daten_something_changed(offset) != 0;
}

void Hsound_relevante_daten::hsrd_SETdoc_SETusr_daten_changed(const Hsound_document_values& doc, Real offset) {
  hsrd_setdoc_daten(doc);
  hsrd_setusr_daten(offset);
  valid = 1;
}
