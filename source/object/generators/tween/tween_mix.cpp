/*
 * Blends two containers entry by entry, walking only the entries of a and reading b at the same
 * IDs. Each supported type uses linear interpolation with factor K, and sub-containers recurse
 * with the same factor. Anything the type switch does not cover is left out of the output.
 */
#include "object/generators/tween/tween_mix.h"

#include <cmath>

#include "hostsdk/hs_time.h"

namespace {

// Measured from a, so that equal inputs come out exactly as they went in
// (the sum of the two weighted values can round one step towards zero).
LONG blend_long(LONG av, LONG bv, Real K) {
  // Example: av = 3, bv = 7, K = 0.25 gives 3 + 4 * 0.25 = 4. With av = -3, bv = -4, K = 0.5 the
  // value -3.5 truncates toward zero to -3.
  const Real blended = av + (static_cast<Real>(bv) - av) * K;
  // An infinite or NaN K keeps a's value instead of casting a non-finite real.
  if (!std::isfinite(blended)) return av;
  return static_cast<LONG>(std::trunc(blended));
}

// A zero denominator counts as 0 seconds rather than dividing by zero.
Real seconds_of(const BaseTime& t) { return t.GetDenominator() == 0 ? 0 : t.GetNumerator() / t.GetDenominator(); }

void mix_entry(const BaseContainer& a, const BaseContainer& b, BaseContainer& out, LONG id, Real K) {
  // The type comes from a alone, so b's value for the same ID is read with that type's getter
  // whatever b holds there.
  switch (a.GetType(id)) {
    case DA_LONG:
      out.SetLong(id, blend_long(a.GetLong(id, 0), b.GetLong(id, 0), K));
      break;
    case DA_REAL:
      out.SetReal(id, b.GetReal(id, 0.0) * K + (1 - K) * a.GetReal(id, 0.0));
      break;
    case DA_TIME:
      out.SetTime(id, BaseTime(seconds_of(b.GetTime(id)) * K + seconds_of(a.GetTime(id)) * (1 - K)));
      break;
    case DA_VECTOR:
      out.SetVector(id, a.GetVector(id) * (1 - K) + b.GetVector(id) * K);
      break;
    case DA_CONTAINER: {
      if (b.GetType(id) != DA_CONTAINER) break;
      const BaseContainer sub_a = a.GetContainer(id);
      const BaseContainer sub_b = b.GetContainer(id);
      // The mixed sub-container keeps sub_a's ID, and its entries follow sub_a's, as at the top
      // level.
      BaseContainer mixed(sub_a.GetId());
      mix_whole_container(sub_a, sub_a, sub_b, mixed, K, 1.0);
      out.SetContainer(id, mixed);
      break;
    }
    default:
      break;
  }
}

}  // namespace

Bool mix_whole_container(const BaseContainer& a, const BaseContainer&, const BaseContainer& b, BaseContainer& out,
                         Real K, Real) {
  for (LONG index = 0; index < a.GetCount(); ++index) mix_entry(a, b, out, a.GetIndexId(index), K);
  return TRUE;
}
