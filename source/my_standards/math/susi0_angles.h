// Angles in radians: normalising into one turn, full-circle arc functions,
// and snapping numbers to a step.
//
// Every function works only on its arguments; any thread may call them.
#pragma once

#include "hostsdk/hs_vector.h"

// The first words of a parameter record that can ask for angles to be
// snapped. Records of the object layer start with these fields, so a reader of
// the first words finds them in this order.
struct TangleSnapHeader {
  // The snapping magic, or whatever tag the record's owner keeps here.
  union {
    LONG magic = 0;
    LONG tag;
  };
  LONG mode = 0;
  Real step = 0;
};

// Marks a record that asks for angles to be snapped to `step`.
inline constexpr LONG TgeneralParmRec_magic_snap = 123978;
// The mode that, with the snapping magic, turns snapping on.
inline constexpr LONG TgeneralParmRec_mode_snap = 2;

// One turn, and its inverse as the normalisation multiplies by it.
inline constexpr Real winkel_2pi = 6.283185307179586;
inline constexpr Real winkel_inv_2pi = 0.15915494309189535;

// Answers `a` moved into [0, 2 pi) by whole turns. When `quadrant` is not null
// it receives 1..4, the quarter turn the answer lies in. Any finite angle is
// accepted; a NaN or infinite angle answers 0 (quadrant 1).
Real normiere_winkel(Real a, LONG* quadrant);
// The same normalisation; `octant` receives 1..8 by eighths of a turn.
Real normiere_winkel8(Real a, LONG* octant);

// The angle of the point (x, y) in (-pi, pi]. Exactly pi/2, -pi/2 and pi on the
// axes; 0 at the origin.
Real MyAtan2(Real y, Real x);
Real Atan2(Real y, Real x);

// acos of `c` clamped to [-1, 1], so rounding never gives NaN.
Real call_acos(Real c);

// Marker answer of Asin2_0_360 for a sine outside [-1, 1]; not an angle.
inline constexpr Real asin2_ausserhalb = 77.7777;

// An angle whose sine is `s`, in the quadrant `mode` names (0..3 = first to
// fourth quarter of [0, 2 pi)). `status` (may be null) is 0, or 1 when the mode
// does not fit the sign of `s` (the plain asin is answered), 2 for s > 1 and
// 3 for s < -1 (both answer asin2_ausserhalb). s = 0 answers 0 in every mode.
Real Asin2_0_360(Real s, LONG mode, LONG* status);

// The angular distance of two unit vectors. A record carrying the snapping
// magic and mode gets the angle acos(a.b) snapped to its step; any other
// record gets 1 - a.b. The two trailing numbers are not read.
Real comp_winkmass(LVector& a, LVector& b, TangleSnapHeader& parms, LONG, LONG);

// Snapping to a step q > 0, mirrored for negative values (-v snaps to the
// negative of v's answer): v becomes the multiple of q at or below |v| + q/10,
// so a value within a tenth of a step below a multiple snaps up to it and
// anything else snaps down. A step that is not positive leaves v unsnapped.
void quantisieren_LR(Real& v, Real q);
// Snaps, then clamps into [lo, hi] (lo <= hi): an answer not above lo becomes
// lo, then one not below hi becomes hi. Negative values are snapped by their
// magnitude and clamped against [-hi, -lo] before the sign comes back, which
// lands in [lo, hi] as well. The clamp applies even when q does not snap.
void quantisieren_LR(Real& v, Real q, Real lo, Real hi);
void quantisieren_R(Real& v, Real q, Real lo, Real hi);
