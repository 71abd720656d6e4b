// Numerical self-tests and development stubs. No plug-in relies on them.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_nodeplugin.h"
#include "hostsdk/hs_plugin.h"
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

// Seed of go_watch_func_00: 1236 at load, raised by 123876 by every call, so
// two calls with equal arguments give different spreads.
extern LONG go_watch_seed;
// Spreads n unit vectors over the sphere by random search for the largest sum
// of pair distances. Vector 0 stays (1, 0, 0). Starts from random unit
// vectors, then makes `iterations` trials (at least one), each moving one
// other vector by a random step that shrinks as the trials go on and keeping
// the move when the sum grows. out receives the best spread found (n vectors)
// and best its sum. With fewer than two vectors, no array or no memory, out is
// left alone and best is 0. The last argument is not read.
void go_watch_func_00(LVector* out, LONG n, LONG iterations, Real& best, LONG unused);

// The test integrands of check_integral_simpson: both answer x.
Real fass_test1(Real x, void* data);
Real fass_test2(Real x, void* data);
// Integrates fass_test1 over 0..1 with 34 and 66 steps, tabulates fass_test2
// with 98 steps (normalised) and reads the table back through the host's knot
// curve at k / 98. Every result is dropped: it exercises the numerics only.
void check_integral_simpson();

// Evaluation callback for tests: answers v.
LVector test_eval_funcA(LVector v, Real t, void* data);
// Answers v.
Real debarg_gromo_Real(Real v, LONG unused);
// Does nothing.
void orlesk_zeug();
// Registers nothing and answers FALSE.
Bool RegisterEdgeCutTool();
// Allocator for a tag kind the module does not provide: answers null.
NodeData* DocEmitterTagAlloc();
// Fills a node plug-in record as FillNodePlugin does, but leaves the
// GetBranchInfo, TranslateDescID and IsDocumentRelated callbacks unset (null).
// FALSE for a null record.
Bool my_FillNodePlugin(NODEPLUGIN* np, LONG info, DataAllocator alloc, BaseBitmap* icon, LONG level,
                       void* user_data);
