// What a tag's evaluated sound was last made for: the document's frame rate,
// time range and preview loop, and the tag's time offset. A change of any of
// them asks for the sound to be made again.
#pragma once

#include "hostsdk/hs_types.h"

// The document's five values as frames.
struct Hsound_document_values {
  LONG fps = 0;
  LONG min_frame = 0;
  LONG max_frame = 0;
  LONG loop_min_frame = 0;
  LONG loop_max_frame = 0;
};

struct Hsound_relevante_daten {
  LONG fps = -12;
  LONG min_frame = -12;
  LONG max_frame = -12;
  LONG loop_min_frame = -12;
  LONG loop_max_frame = -12;
  Real time_offset = -12.0;
  LONG valid = 0;

  // Stores the document's values.
  void hsrd_setdoc_daten(const Hsound_document_values& doc);
  // -1 when not valid; else 10 fps, 20 start, 30 end, 40 loop start, 50 loop
  // end for the first value that differs, in that order; 0 when none does.
  LONG hsrd_cmpdoc_daten_changed(const Hsound_document_values& doc) const;
  // -1 when not valid, 1 when any document value differs, else 0.
  LONG hsrd_cmpdoc_daten_something_changed(const Hsound_document_values& doc) const;
  void hsrd_setusr_daten(Real offset);
  // -1 when not valid, 60 when the offset differs, else 0.
  LONG hsrd_cmpusr_daten_changed(Real offset) const;
  // -1 when not valid, 1 when the offset differs, else 0.
  LONG hsrd_cmpusr_daten_something_changed(Real offset) const;
  // Both codes combined into a reason: 10 fps; 20 start or end; 30 loop;
  // 40 only the offset; 255 not valid; 0 nothing changed.
  LONG hsrd_CMPdoc_CMPusr_daten_changed(const Hsound_document_values& doc, Real offset) const;
  // Non-zero when anything differs or the record is not valid.
  LONG hsrd_CMPdoc_CMPusr_daten_something_changed(const Hsound_document_values& doc, Real offset) const;
  // Stores both and marks the record valid.
  void hsrd_SETdoc_SETusr_daten_changed(const Hsound_document_values& doc, Real offset);
};
