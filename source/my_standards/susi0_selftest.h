// Numerical self-tests and development stubs. No plug-in relies on them.
#pragma once

#include "hostsdk/hs_vector.h"

// Modes of comp_val.
enum : LONG {
  PAIRDIST_SUM = 0,           // answers the sum of all pair distances
  PAIRDIST_SPREAD = 1,        // answers minus the squared spread around their mean
  PAIRDIST_SPREAD_GIVEN = 2,  // the same around the mean a / number of pairs
  PAIRDIST_BOTH = 3,          // sets a (mode 0) and b (mode 2 for that a); answers -99.9
};
// Measures of the distances between the n points, taken over all pairs
// i < j. Modes 0 to 2 answer 0.0 for fewer than two points; mode 3 then sets
// a and b to 0.0. Other modes answer 0.0 and set nothing.
Real comp_val(const LVector* points, LONG n, LONG mode, Real& a, Real& b);

// Evaluation callback for tests: answers v.
LVector test_eval_funcA(LVector v, Real t, void* data);
// Answers v.
Real debarg_gromo_Real(Real v, LONG unused);
// Does nothing.
void orlesk_zeug();
// Registers nothing and answers FALSE.
Bool RegisterEdgeCutTool();
