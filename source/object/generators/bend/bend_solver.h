// The bend solver: one record per bender tag. It turns a bender's settings
// into four zones along the line (straight before, arc before the position,
// arc after it, turned part after), classifies a position into a zone and
// gives the two rotations the bender contributes there.
//
// Rotations are 3x3 matrices held as LMatrix with a zero offset: the columns
// v1, v2, v3 are the images of the X, Y and Z axes.
#pragma once

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_types.h"

// States of a classified position.
enum : LONG {
  BEND_ZONE_1 = 0x10001000,  // straight part before the bend: [start, end)
  BEND_ZONE_2 = 0x10002000,  // arc before the position: [start, end)
  BEND_ZONE_3 = 0x10003000,  // arc after the position: [start, end)
  BEND_ZONE_4 = 0x10004000,  // turned part after the bend: [start, end], closed
  BEND_STATE_FROZEN = 119,
};

// Modes of a record.
enum : LONG {
  BEND_MODE_NO_ANGLE = -1,  // both angles 0: the zones were not computed
  BEND_MODE_BENDING = 100,
  BEND_MODE_FROZEN = 77,  // tested, never set by the live code
};

// Result codes of process_3, by the state it evaluated.
enum : LONG {
  BEND_CODE_ZONE_1 = 333010,
  BEND_CODE_ZONE_2 = 333020,
  BEND_CODE_ZONE_3 = 333030,
  BEND_CODE_ZONE_4 = 333040,
  BEND_CODE_FROZEN = 333077,
  BEND_CODE_OTHER = 333333,
};

// What one bender gives at its current position.
struct Hbend_process_result {
  LONG code = 0;
  LVector axis{0, 0, 0};  // written by the single-arc variant's straight part only
  LMatrix legacy_frame;   // written by the single-arc variant only
  LMatrix bend;           // B: rotation about Z by the bend angle
  LMatrix twist;          // T: rotation about X by the twist, or the identity
};

// A half-open range [start, end) (zone 4 is read as closed).
struct Tbend_zone {
  Real start = 0.0;
  Real end = 0.0;
};

class Tbend_infoA {
 public:
  // Zones, marks, kink flags and mode from the settings below and the line
  // length L. Both angles 0: mode BEND_MODE_NO_ANGLE, zones and kinks unchanged.
  void init_compute_winkel(Real L);
  // Stores pos and sets the state to the last zone containing it (a position
  // in no zone keeps the state). 0 for a frozen record (state 119), else 1.
  LONG set_newpos(Real pos);
  // Fills *result (a Hbend_process_result) for the current state and
  // position. The first two arguments are not read. Always 0.
  LONG process_3(LONG unused, void* scratch, void* result);
  LONG process_2(LONG unused, void* scratch, void* result) { return process_3(unused, scratch, result); }
  LONG process(LONG unused, void* scratch, void* result) { return process_3(unused, scratch, result); }
  // Two magnitudes combined by the sign flags; defined for states 3 and 4
  // with flag 0, otherwise 0.
  Real get_summed_winkel(Real a, Real d, LONG state, LONG flag) const;

  // The older single-arc variant: one arc after the position, of signed
  // length theta2 * r2, its zone (1, 2, 3) kept in legacy_state.
  void init_compute_winkel_kostbaresteil(Real L);
  LONG set_newpos_kostbaresteil(Real pos);  // always 1
  LONG process_3_kostbaresteil(LONG unused, void* scratch, void* result);  // always 0

  // --- Settings, from the bender tag ---
  LONG active = 0;
  LONG legacy_state = 0;
  Real alpha = 0.0;   // twist about X
  Real r1 = 0.0;      // radius before
  Real theta1 = 0.0;  // signed angle before
  Real r2 = 0.0;      // radius after
  Real theta2 = 0.0;  // signed angle after
  Real u = 0.0;       // relative position

  // --- Computed by init_compute_winkel ---
  Real mark_before = 0.0;
  Real mark_at = 0.0;
  Real mark_after = 0.0;
  Real mark_after_plus_length = 0.0;
  Real position = 0.0;  // last classified position
  LONG theta1_negative = 0;
  LONG theta2_negative = 0;
  Real abs_theta1 = 0.0;
  Real abs_theta2 = 0.0;
  Tbend_zone zones[4];
  // Starts in zone 1, so a first position in no zone reads as unbent.
  LONG state = BEND_ZONE_1;
  LONG kink_before = 0;
  LONG kink_after = 0;
  LONG mode = 0;
  LMatrix own_frame;
  LONG reserved[4] = {-1, 1, 0, 0};

 private:
  // a + d with the signs of theta1 (on a) and theta2 (on d), from the
  // stored sign flags.
  Real signed_sum(Real a, Real b) const;
  // The single-arc variant's evaluation of its zone 1, 2 or 3; any other
  // zone writes nothing.
  void evaluate_single_arc(LONG zone, Hbend_process_result& out);
};

// Rotation about Z by phi and about X by alpha, columns as above.
LMatrix bend_rotation_z(Real phi);
LMatrix bend_rotation_x(Real alpha);
// The product A * B of two rotations (offsets ignored).
LMatrix bend_rotation_product(const LMatrix& a, const LMatrix& b);

// Splits a tilt into two angles: out1 = Atan2(sin a sin b, cos b), out2 =
// Atan2(sin b cos a, cos b). Always 88.
LONG comp_klapp_a_b(Real a, Real b, Real& out1, Real& out2);
