/*
 * Produces seeded pseudo-random values. zufall_schritt is the single step rule and zufall_wert
 * maps a state into [0, 1]; TRandom, provisorisch_Get01 and T_makerandom draws all go through
 * them. TRandom keeps its current state, its starting seed and a skip count, so Reset replays the
 * sequence from the same point. random0 is a separate generator with its own rule.
 */
#include "my_standards/math/susi0_random.h"

namespace {

constexpr ULONG kMultiplier = 69069;  // 0x10DCD
constexpr ULONG kStateMask = 0x7FFFFFFF;
constexpr Real kInvModulus = 4.656612875245797e-10;  // 1 / (2^31 - 1)

LONG NonNegative(LONG n) { return n > 0 ? n : 0; }

}  // namespace

// The mask keeps 31 bits, so a state never exceeds 2^31 - 1 and its value never exceeds 1. A state
// of 0xFFFFFFFF wraps to 0 before the multiply and so steps to 0.
ULONG zufall_schritt(ULONG x) { return ((x + 1u) * kMultiplier) & kStateMask; }

Real zufall_wert(ULONG x) { return x * kInvModulus; }

TRandom::TRandom(LONG s) { Init(static_cast<ULONG>(s)); }

void TRandom::Init(ULONG s) { Init2(s, 0); }

void TRandom::Init2(ULONG s, LONG n) {
  // startseed holds the seed from before skipping, and Reset takes the same skipcount steps from
  // it.
  seed = startseed = s;
  skipcount = NonNegative(n);
  _Get01(skipcount);
}

void TRandom::Init3(ULONG s, LONG factor, LONG n) { Init2(static_cast<ULONG>(factor) * s, n); }

void TRandom::Reset() {
  seed = startseed;
  _Get01(skipcount);
}

Real TRandom::Get01() {
  _Get01();
  return GetPrev01();
}

Real TRandom::GetPrev01() const { return zufall_wert(seed); }

void TRandom::_Get01() { seed = zufall_schritt(seed); }

void TRandom::_Get01(LONG n) {
  for (LONG i = 0; i < n; ++i) _Get01();
}

Real provisorisch_Get01(ULONG* s) {
  *s = zufall_schritt(*s);
  return zufall_wert(*s);
}

SReal random0(LONG* s) {
  // kQ and kR are the quotient and remainder of kM divided by kA, which keeps both products within
  // 32 bits.
  constexpr LONG kA = 16807, kM = 2147483647, kQ = 127773, kR = 2836;
  const LONG hi = *s / kQ;
  const LONG lo = *s % kQ;
  LONG next = kA * lo - kR * hi;
  if (next < 0) next += kM;
  *s = next;
  return static_cast<SReal>(next / static_cast<Real>(kM));
}

Real interpretieren_von_T_makerandom(T_makerandom& r, Real value, Real scale) {
  Real x = 0;
  if (r.mr_seeded == 0) {
    // A salt of 0 multiplies the seed by 11; all products wrap in 32 bits.
    const ULONG mixed = (static_cast<ULONG>(r.mr_salt) * 13u + 11u) * static_cast<ULONG>(r.mr_seed);
    r.mr_seed = static_cast<LONG>(zufall_schritt(mixed));
    r.mr_seeded = 1;
    x = zufall_wert(static_cast<ULONG>(r.mr_seed));
  } else if (r.mr_mode == 3) {
    r.mr_seed = static_cast<LONG>(zufall_schritt(static_cast<ULONG>(r.mr_seed)));
    x = zufall_wert(static_cast<ULONG>(r.mr_seed));
  } else if (r.mr_mode == 2) {
    x = zufall_wert(zufall_schritt(static_cast<ULONG>(r.mr_seed)));
  }
  // The first draw seeds the record in every mode, even in modes that ignore x.
  switch (r.mr_mode) {
    case 0:
      return 0;
    case 1:
      return scale * value;
    case 2:
    case 3:
      return scale * x;
    case 4:
      return scale;
    default:
      return value;
  }
}

void show_T_makerandom(T_makerandom&) {}
