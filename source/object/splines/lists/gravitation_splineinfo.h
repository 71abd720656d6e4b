// The older spline record and the fetch that fills it, still used by the
// sweep generator's drop test.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

// Flag bits of TmySplineInfo.
enum : UCHAR {
  SPLINEINFO_CAPTURE_MATRIX = 0x1,     // take the source's global matrix
  SPLINEINFO_INSTANCE_TARGET = 0x2,    // for an instance: the matrix of what it refers to
};

// Kind word of a source that is one of the suite's special splines.
inline constexpr LONG SPLINEINFO_KIND_SPECIAL = 0x40000000;

// Whether a source is one of the suite's special spline types: the rows above
// the splines know, and the module hands their answer down when it is loaded.
// Until then no source is special.
using SpecialSplineTest = Bool (*)(BaseObject* op);
void set_special_spline_test(SpecialSplineTest test);

// Serial counter of the records; the first record gets 1.
extern LONG laufende_tsi_num;

struct TmySplineInfo {
  TmySplineInfo();
  // Frees the length data, and the spline when the record owns it (a baked
  // current state); any other spline stays with its owner.
  ~TmySplineInfo();
  // A record may own its spline: copies would free it twice.
  TmySplineInfo(const TmySplineInfo&) = delete;
  TmySplineInfo& operator=(const TmySplineInfo&) = delete;

  // Frees an owned spline and forgets the spline.
  void drop_spline();

  SplineObject* spline = nullptr;
  LONG word_before_flags = 0;
  UCHAR flags = 0;
  Bool deletable = FALSE;
  Bool owned = FALSE;            // the spline came from a modeling command
  Bool closed = FALSE;
  LMatrix matrix;
  LONG serial;
  LONG spare_word = 0;
  LONG cleared_word = 0;         // cleared by every fetch
  LONG kind_word = -1;           // SPLINEINFO_KIND_SPECIAL or 0 after a fetch
  SplineLengthData* length_data = nullptr;
};

// Fills the record from the source's real spline (matrix only with
// SPLINEINFO_CAPTURE_MATRIX, deletable for mode 1) or else from its baked
// current state (owned, matrix always; an instance's at the instance's
// place). FALSE for a null source or when neither gives a spline.
Bool do_check_and_get_realspline_plus_matrix(BaseObject* source, TmySplineInfo& record, LONG mode);
// The baked-current-state part: FALSE (spline null, not owned) when the
// baked object is no spline. The record's flags choose the matrix.
Bool call_SendModelingCommand(BaseObject* source, TmySplineInfo& record);
// FALSE for a null source, else the older fetch.
Bool check_and_get_realspline_plus_matrix(BaseObject* source, TmySplineInfo& record, LONG mode);
