// Sample positions for the grid generator. Placeholder: even positions for
// every request until the per-point and density samplers land.
#include "gravitation_gridsampling.h"

namespace {

void fill_even(double* out, LONG count) {
  if (!out || count < 1) return;
  if (count == 1) {
    out[0] = 0.0;
    return;
  }
  for (LONG i = 0; i < count; ++i) out[i] = static_cast<double>(i) / (count - 1);
}

}  // namespace

void fill_argarr_0x10(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms&, LONG) {
  fill_even(out, request.count);
}
void fill_argarr_0x20(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms&, LONG) {
  fill_even(out, request.count);
}
void fill_argarr_0x30(double* out, Hfill_argarr_parms& request, Hrun_evaluateparms&, LONG) {
  fill_even(out, request.count);
}
void help_fill_argarr_filla(SplineObject*, const LONG*, double*, LONG, LONG, LONG, LONG) {}
void help_fill_argarr_fillb(SplineObject*, const LONG*, double*, LONG, LONG, LONG, LONG) {}
