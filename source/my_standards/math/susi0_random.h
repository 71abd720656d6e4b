// Seeded random numbers that come out the same on every evaluation of a scene.
//
// The step rule S(x) = ((x + 1) * 69069) AND 0x7FFFFFFF is computed in 32-bit
// unsigned arithmetic with wrap-around; a value is the state divided by
// 2^31 - 1, so it lies in [0, 1] with both ends possible. Code that steps a
// bare seed by hand uses zufall_schritt, so every sequence follows one rule.
// No function here keeps shared state; each record belongs to its user.
#pragma once

#include "hostsdk/hs_types.h"

// One step of the rule above.
ULONG zufall_schritt(ULONG x);
// The value of a state: x / (2^31 - 1).
Real zufall_wert(ULONG x);

// Counts of steps (skip counts, n) below 0 take no step and are stored as 0.
class TRandom {
 public:
  // An unseeded generator starts from state 0.
  TRandom() = default;
  explicit TRandom(LONG s);

  void Init(ULONG s);
  // Seeds with s, then takes n steps; Reset returns to the state after them.
  void Init2(ULONG s, LONG n);
  // Seeds with factor * s (32-bit wrap-around), then takes n steps.
  void Init3(ULONG s, LONG factor, LONG n);
  // The state right after the last seeding, whatever was drawn since.
  void Reset();

  // Steps, then answers the new state's value.
  Real Get01();
  // The value of the current state without stepping: the last Get01, or the
  // seed itself right after seeding.
  Real GetPrev01() const;
  void _Get01();
  void _Get01(LONG n);

  ULONG seed = 0;
  ULONG startseed = 0;
  LONG skipcount = 0;
};

// Steps *s by the rule and answers the new value.
Real provisorisch_Get01(ULONG* s);

// The minimal standard generator (multiplier 16807, modulus 2^31 - 1, by
// Schrage's method): steps *s and answers its value in single precision.
// A state of 0 stays 0.
SReal random0(LONG* s);

// A random-choice record: the state is seeded on the first draw from the
// record's seed and salt; the mode decides what a draw answers.
struct T_makerandom {
  LONG mr_seed = 0;
  LONG mr_salt = 0;
  LONG mr_seeded = 0;  // 0 until the first draw
  LONG mr_mode = 0;    // see interpretieren_von_T_makerandom
};

// One draw. The first draw of a record seeds it and gives x from the new
// state; later draws step the state and give x in mode 3 only, while mode 2
// looks one step ahead without storing it, so it answers the same x on every
// later draw. Answers by mode: 0 gives 0; 1 gives scale * value; 2 and 3 give
// scale * x; 4 gives scale; any other mode gives value.
Real interpretieren_von_T_makerandom(T_makerandom& r, Real value, Real scale);
void show_T_makerandom(T_makerandom& r);
