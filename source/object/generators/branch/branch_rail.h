// The automatic rail of one trunk segment: unit directions perpendicular to
// the trunk at evenly spaced samples, carried along it so that the leaves'
// attachment frames neither flip nor twist.
#pragma once

#include "hostsdk/hs_vector.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/splines/pool/gravitation_splinehandler.h"

// The one caller key init_for_auto_rail_A accepts.
inline constexpr LONG autorail_init_key = 0x61726c31;  // "arl1"

// Request and result of one rail computation.
struct Hcompute_autorail_A_parms {
  LONG sample_count = 100;
  Real start_turn = 0.25;  // start angle of the carried direction, in turns
  TSplineObjectHandler segment;
  LONG result_count = 0;
  T_auto_bDelete_array<Real> result_params;
  T_auto_bDelete_array<LVector> result_directions;
};

// The working record of the frame transport along one segment. The
// transport turns its axes with the tangents alone, so the segment's points
// at the samples are not read.
struct H_BND_gcscall_parm {
  TSplineObjectHandler segment;
  LONG count = 0;
  T_auto_bDelete_array<Real> params;
  T_auto_bDelete_array<LVector> directions;
  T_auto_bDelete_array<LVector> normals;
  T_auto_bDelete_array<LVector> tangents;
};

// The rail of the request's segment into its result arrays; FALSE, with the
// results empty, for a non-zero flag, a count below 1 or when memory runs out.
Bool compute_autorail_A(BaseObject* op, LONG flag, Hcompute_autorail_A_parms& p);
// Allocates g's arrays for g.count samples and spreads the parameters evenly
// from 0.001 to 0.999 (0.001 alone for one sample); FALSE for another key
// or when memory runs out.
Bool init_for_auto_rail_A(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms& p, LONG unused, LONG key);
// Unit raw tangents of the segment at the samples; 0.
LONG compute_autorail_A_step0C(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms& p);
// The directions carried along the samples, starting at the request's turn.
void compute_autorail_A_step1Cv2(H_BND_gcscall_parm& g, Hcompute_autorail_A_parms& p);

// The rail of one trunk segment as the placement reads it.
struct Hhelp_daten_fuer_autorail {
  LONG serial = 0;     // a label from a module-wide counter
  LONG rail_kind = 1;
  LONG count = 0;
  T_auto_bDelete_array<Real> params;  // ascending
  T_auto_bDelete_array<LVector> directions;
  TSplineObjectHandler segment;
};

// Makes dst a copy of src of its own: new arrays with src's values, every
// other field taken over, the segment shared (one more reference). Answers
// src; null, with dst unchanged, when memory runs out. A rail that starts
// from another one calls it (take_known_rail), and so may any code that
// keeps a rail beyond the evaluation that made it. The long is not read.
Hhelp_daten_fuer_autorail* deepcopy4template(Hhelp_daten_fuer_autorail& dst, Hhelp_daten_fuer_autorail& src,
                                             LONG unused);

// Takes over the finished request's results and segment; the request's
// result arrays are empty afterwards.
void take_rail(Hhelp_daten_fuer_autorail& rail, Hcompute_autorail_A_parms& p);

// Rails that one evaluation holds, for the nested evaluations below it.
struct Hrail_span {
  Hhelp_daten_fuer_autorail* data = nullptr;
  LONG count = 0;
};

// A copy of the known rail of `sample_count` samples whose segment reads like
// `segment` (every rail of the span sampled with the same start turn) as the
// rail of `segment`; FALSE, with the rail unchanged, when none does or memory
// runs out.
Bool take_known_rail(Hhelp_daten_fuer_autorail& rail, const Hrail_span& known, LONG sample_count,
                     TSplineObjectHandler& segment);
