// The growth-morph object's parameters: defaults, the settings record, the
// step after the sound blend and what it hands its sound variation tag.
#include <algorithm>
#include <cmath>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_splinedata.h"

#include "my_standards/math/susi0_integral.h"
#include "my_standards/text/susi0_resnumbers.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/growmorph/grmosplt.h"
#include "object/generators/growmorph/grmosplt_ids.h"

namespace {

using namespace gromo_ids;

// String resources with the value ranges of the two curves.
constexpr LONG density_range_string = 400830;
constexpr LONG sequence_range_string = 400840;

// Growth values are fractions of a segment; anything beyond this is limited
// before it becomes ten-thousandths, so the fixed-point value always fits.
constexpr Real growth_limit = 1000.0;
constexpr Real fixed_point_scale = 10000.0;

// Intervals of the density table: 99 entries.
constexpr LONG density_intervals = 98;

// A new linear curve through two knots, its range from a string resource
// (presets x 0..100 step 0, y 0..100 step 0.01), stored in bc under id.
void write_curve(BaseContainer& bc, LONG id, LONG range_string, Real y_at_0, Real y_at_1) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return;
  Real xmin = 0, xmax = 100, xstep = 0, ymin = 0, ymax = 100, ystep = 0.01;
  extract_6_GeStrings_Real(range_string, xmin, xmax, xstep, ymin, ymax, ystep);
  curve->SetRange(xmin, xmax, xstep, ymin, ymax, ystep);
  curve->InsertKnot(0, y_at_0);
  curve->InsertKnot(1, y_at_1);
  curve->MakeLinearSpline_tinkered0(-1);
  bc.SetData(id, GeData(*curve));
  SplineData::Free(curve);
}

// The container's curve under id (it stays the container's), or null.
SplineData* curve_in(BaseContainer& bc, LONG id) {
  GeData* data = bc.GetDataPointerWritable(id);
  return data ? static_cast<SplineData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_SPLINE)) : nullptr;
}

LONG to_fixed(Real growth) {
  if (std::isnan(growth)) return 0;
  return static_cast<LONG>(std::trunc(std::clamp(growth, -growth_limit, growth_limit) * fixed_point_scale));
}

void read_curve(T_two_UserSpline& rec, BaseContainer& bc, LONG id) {
  rec.first = rec.second = curve_in(bc, id);
  rec.mix = 0.0;
}

// A copy of the container's curve for the receiver to own, or null.
SplineData* copy_of_curve(BaseContainer& bc, LONG id) { return new_curve_copy(curve_in(bc, id)); }

// A curve inside its range has an area of at least 0.1 / 1.1; one at or
// above the lift (y >= 1.1) has none, however its rounding comes out.
constexpr Real smallest_density_area = 1e-9;

// The normalised running share of the density into table[0..98]; false (the
// table then unusable) when the density has no positive area.
bool tabulate_density(T_two_UserSpline& curve, Real* table) {
  if (!integral_RinR_tabellieren(0.0, 1.0, density_intervals, &evaluate_user_curve_B_mit_T_two_UserSpline, &curve,
                                 table, RINR_ANHEBEN)) {
    return false;
  }
  const Real area = table[density_intervals];
  if (!(area > smallest_density_area)) return false;
  for (LONG k = 0; k <= density_intervals; ++k) table[k] /= area;
  return true;
}

}  // namespace

void GroMo_EXPerimentSplit_InitContainer_help(BaseContainer* bc, LONG marker, GroMo_EXPerimentSplit* obj) {
  if (!bc) return;
  bc->SetReal(growth_end, 1.0);
  bc->SetReal(growth_start, 0.0);
  bc->SetLong(point_count, GroMo_EXPerimentSplit::grown_points);
  bc->SetLong(closure, closure_open);
  bc->SetBool(density_on, FALSE);
  bc->SetLong(recorder_word, 0);
  write_curve(*bc, density_curve, density_range_string, 0.5, 0.5);
  write_curve(*bc, sequence_curve, sequence_range_string, 0.0, 1.0);
  bc->SetBool(sequence_on, TRUE);
  bc->SetBool(reverse_on, FALSE);
  bc->SetBool(show_children, FALSE);
  if (marker != GroMo_EXPerimentSplit::init_marker_object || !obj || !obj->ask_curve_on_off_feature(0)) return;
  bc->SetLong(timing_mode, 30);
  bc->SetReal(timing_start, 1.0);
  bc->SetReal(timing_stop, 2.0);
  bc->SetLong(timing_before, 20);
  bc->SetLong(timing_after, 20);
}

// The presets here are those of older containers, not the Init defaults:
// a container without an entry reads as it always did.
void GroMo_EXPerimentSplit::GroMo_EXPerimentSplit_process_user_settings_(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  timing_mode = bc->GetLong(gromo_ids::timing_mode, 30);
  timing_start = container_real(*bc, gromo_ids::timing_start, 0.0);
  timing_stop = container_real(*bc, gromo_ids::timing_stop, 0.0);
  timing_before = bc->GetLong(gromo_ids::timing_before, 10);
  timing_after = bc->GetLong(gromo_ids::timing_after, 20);
  growth_end.read(container_real(*bc, gromo_ids::growth_end, 0.5));
  growth_start.read(container_real(*bc, gromo_ids::growth_start, 0.0));
  point_count.read(grown_points);
  closed_mode = bc->GetLong(closure, 3);
  read_curve(density_curve, *bc, gromo_ids::density_curve);
  density_on = bc->GetBool(gromo_ids::density_on, FALSE);
  growth_start_fixed = to_fixed(growth_start.value);
  growth_end_fixed = to_fixed(growth_end.value);
  read_curve(sequence_curve, *bc, gromo_ids::sequence_curve);
  sequence_on = bc->GetBool(gromo_ids::sequence_on, FALSE);
  reverse_on = bc->GetBool(gromo_ids::reverse_on, FALSE);
  show_children = bc->GetBool(gromo_ids::show_children, FALSE);
}

void GroMo_EXPerimentSplit::GroMo_EXPerimentSplit_process_user_settings_after_T_two(BaseObject* op) {
  growth_end_fixed = to_fixed(growth_end.value);
  growth_start_fixed = to_fixed(growth_start.value);
  if (!density_on) return;
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (bc) read_curve(density_curve, *bc, gromo_ids::density_curve);
  // Points are spread by 1 - y (lifted by 0.1, so no stretch of a curve in
  // its range is empty); a curve without area, or none at all, spaces them
  // evenly.
  density_on = bc && density_curve.first && tabulate_density(density_curve, density_table);
}

LONG GroMo_EXPerimentSplit::call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_GroMoSplit_modify_values& values,
                                                       LONG kind) {
  GroMo_EXPerimentSplit_process_user_settings_(op);
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return 0;
  switch (kind) {
    case 1:
      values.growth_end = growth_end.value;
      values.growth_start = growth_start.value;
      values.point_count = point_count.value;
      break;
    case 2:
      values.density_on = density_on;
      values.density_curve = copy_of_curve(*bc, gromo_ids::density_curve);
      break;
    case 3:
      values.sequence_on = sequence_on;
      values.sequence_curve = copy_of_curve(*bc, gromo_ids::sequence_curve);
      break;
    default:
      break;
  }
  return 0;
}
