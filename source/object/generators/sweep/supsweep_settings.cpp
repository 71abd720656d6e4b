// The sweep generator's parameters: the defaults of a new object, the reading
// of its container into the parameter records and the density table.
#include <numbers>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_splinedata.h"

#include "my_standards/math/susi0_integral.h"
#include "my_standards/text/susi0_resnumbers.h"
#include "my_standards/scene/susi0_params.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_varied.h"

namespace {

using namespace sweep_ids;
using P = Tsweep_parameters;

// --- Defaults ---

// String resources with the ranges of the default curves.
constexpr LONG density_range_string = 400850;
// Read by write_level_curve for the mask curve, as the density string is for the density curve.
constexpr LONG mask_range_string = 400860;
constexpr LONG size_range_string = 400870;

// Two sine periods between 0 and 1 over x from 0 to 1, half a period apart: at x = 0 the first
// gives 0.5 + 0.5 sin(pi/2) = 1 and the second 0.5 + 0.5 sin(1.5 pi) = 0, so at every x the two
// sum to 1.
constexpr char size_a_formula[] = " 0.5 + 0.5 * sin(x*4 *pi + 0.5*pi) ";
constexpr char size_b_formula[] = " 0.5 + 0.5 * sin(x*4 *pi + 1.5* pi) ";
constexpr LONG formula_knots = 13;

// The range from a string resource; numbers the string does not give keep
// their fallbacks.
void apply_range(SplineData& curve, LONG string_id) {
  Real r[6] = {0, 100, 0, 0, 100, 0.01};
  extract_6_GeStrings_Real(string_id, r[0], r[1], r[2], r[3], r[4], r[5]);
  curve.SetRange(r[0], r[1], r[2], r[3], r[4], r[5]);
}

// The two size curves share one curve object: it is stored under the first
// ID, then reshaped and stored under the second (the container keeps copies).
void write_size_curves(BaseContainer& bc) {
  SplineData* curve = SplineData::Alloc();
  // With no curve, neither size ID is written and the container keeps what it held under them.
  if (!curve) return;
  apply_range(*curve, size_range_string);
  // A failed MakeUserSpline skips only its own ID; the second formula is still tried on the same
  // curve, whose range is already set.
  if (curve->MakeUserSpline(size_a_formula, formula_knots)) bc.SetData(size_a_curve, GeData(*curve));
  if (curve->MakeUserSpline(size_b_formula, formula_knots)) bc.SetData(size_b_curve, GeData(*curve));
  SplineData::Free(curve);
}

// A curve of the host's default range shaped by the second size formula.
void write_curve_300820(BaseContainer& bc) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return;
  if (curve->MakeUserSpline(size_b_formula, formula_knots)) bc.SetData(curve_300820, GeData(*curve));
  SplineData::Free(curve);
}

// A straight level curve at height y over the unit range.
void write_level_curve(BaseContainer& bc, LONG id, LONG range_string, Real y) {
  SplineData* curve = SplineData::Alloc();
  if (!curve) return;
  apply_range(*curve, range_string);
  // Equal heights at x = 0 and x = 1 make the curve flat: InitContainer asks for 0.5 for density
  // and 1.0 for mask.
  curve->InsertKnot(0, y, 0);
  curve->InsertKnot(1, y, 0);
  curve->MakeLinearSpline_tinkered0(-1);
  bc.SetData(id, GeData(*curve));
  SplineData::Free(curve);
}

// --- Reading ---

struct PlainLongRow {
  LONG id;
  // The value used when the container lacks the ID; it can differ from InitContainer's default,
  // e.g. orientation reads 0 here but is written as 1.
  LONG absent;
  LONG P::*member;
};
// process_user_settings reads each row with GetLong(id, absent) into parms.*member, so a new plain
// LONG parameter needs only a row here.
constexpr PlainLongRow plain_longs[] = {
    {placement_filter, filter_default, &P::placement_filter},
    {placement_mode, placements_per_segment, &P::placement_mode},
    {orientation, 0, &P::orientation},
    {output_kind, output_instances, &P::output_kind},
    {long_300700, 0, &P::long_300700},
    {long_300800, 0, &P::long_300800},
    {spacing, 0, &P::spacing},
    {spacing_seed, 0, &P::spacing_seed},
    {range_a_from_mode, range_mode_fixed, &P::range_a_from_mode},
    {range_b_from_mode, range_b_from_mode_default, &P::range_b_from_mode},
    {range_b_to_mode, range_b_to_mode_default, &P::range_b_to_mode},
    {offset_mode, 0, &P::offset_mode},
    {part_seed, 0, &P::part_seed},
    {rail_mode, 1, &P::rail_mode},
};

struct PlainBoolRow {
  LONG id;
  Bool P::*member;
};
// Read like plain_longs, with FALSE for every absent ID.
constexpr PlainBoolRow plain_bools[] = {
    {density_curve_on, &P::density_curve_on}, {mask_on, &P::mask_on},
    {rail_on, &P::rail_on},                   {bool_321020, &P::bool_321020},
    {mask_curve_mode, &P::mask_curve_mode},   {size_a_curve_mode, &P::size_a_curve_mode},
    {size_b_curve_mode, &P::size_b_curve_mode},
};

// Both sides of the pair point at the container's curve with mix 0; only a sound tag blend changes
// the second side and the mix.
void read_curve(BaseContainer& bc, LONG id, T_two_UserSpline& record) {
  SplineData* curve = container_curve(&bc, id);
  record = T_two_UserSpline{curve, curve, 0.0};
}

// The density integrand is lifted and the table normalised to end at 1.
constexpr LONG density_intervals = 98;

}  // namespace

// Writes the defaults a new object starts with, curves last; a null container writes nothing, and
// the long is not read.
void SuperSweep_EXPeriment::SuperSweep_EXPeriment_InitContainer_help(BaseContainer* bc, LONG) {
  if (!bc) return;
  // Stored with the value process_user_settings forces, so the stored switch and the used switch
  // agree.
  bc->SetLong(evaluation_switch, evaluation_switch_value);
  bc->SetLong(placement_filter, filter_default);
  bc->SetLong(placement_mode, placements_per_segment);
  bc->SetLong(orientation, 1);
  bc->SetLong(cycle_300550, cycle_300550_default);
  bc->SetLong(output_kind, output_instances);
  bc->SetLong(long_300700, 1);
  bc->SetLong(long_300800, 0);
  bc->SetLong(spacing, 0);
  bc->SetLong(spacing_seed, 123456);
  bc->SetBool(mask_on, FALSE);
  bc->SetReal(mask_threshold, 0.5);
  bc->SetLong(range_a_random, 0);
  bc->SetLong(range_b_random, 0);
  bc->SetLong(range_a_from, 1);
  bc->SetLong(range_a_to, 2);
  bc->SetLong(range_b_from, 1);
  bc->SetLong(range_b_to, 2);
  bc->SetLong(cycle_307000, cycle_307000_fixed);
  bc->SetLong(range_a_from_mode, range_mode_fixed);
  bc->SetLong(range_a_to_mode, range_mode_fixed);
  bc->SetLong(range_b_from_mode, range_b_from_mode_default);
  bc->SetLong(range_b_to_mode, range_b_to_mode_default);
  bc->SetLong(offset_mode, 0);
  bc->SetReal(size_a, 100.0);
  bc->SetReal(size_a_variation, 0.0);
  bc->SetReal(size_b, 100.0);
  bc->SetReal(size_b_variation, 0.0);
  bc->SetReal(angle_start, 0.0);
  bc->SetReal(angle_range, 2 * std::numbers::pi);
  bc->SetReal(ellipse_to_rectangle, 0.0);
  bc->SetLong(part_seed, 123456);
  bc->SetReal(turn, 0.0);
  bc->SetLong(rail_mode, 1);
  bc->SetReal(density_phase_offset, 0.0);
  bc->SetReal(density_phase_rate, 0.0);
  bc->SetBool(bool_321020, FALSE);
  bc->SetReal(mask_phase_offset, 0.0);
  bc->SetReal(mask_phase_rate, 0.0);
  bc->SetBool(mask_curve_mode, FALSE);
  bc->SetReal(size_a_phase_rate, 0.0);
  bc->SetReal(size_a_phase_offset, 0.0);
  bc->SetBool(size_a_curve_mode, FALSE);
  bc->SetReal(size_b_phase_offset, 0.0);
  bc->SetReal(size_b_phase_rate, 0.0);
  bc->SetBool(size_b_curve_mode, FALSE);
  bc->SetLong(cycle_330500, cycle_330500_default);
  bc->SetBool(density_curve_on, FALSE);
  write_size_curves(*bc);
  write_curve_300820(*bc);
  write_level_curve(*bc, density_curve, density_range_string, 0.5);
  write_level_curve(*bc, mask_curve, mask_range_string, 1.0);
}

// Rebuilds parms from op's container in this order: varied LONGs, the forced switch, varied Reals,
// plain LONGs and Bools, the fixed dropdowns, the links, then the curves. Each varied record
// starts unblended, so any blend must come after this call, as in blend_with_soundtag.
void SuperSweep_EXPeriment::SuperSweep_EXPeriment_process_user_settings(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  for (const auto& row : sweep_varied::longs) {
    const LONG v = bc->GetLong(row.id, row.absent);
    // Every field takes the container's value except the one set to 0.0; blend later overwrites
    // tag, lambda and value and reads own.
    parms.*row.record = Tvari_long{v, v, 0.0, v};
  }
  // Shown greyed: whatever the container holds, the switch is on.
  const LONG on = evaluation_switch_value;
  parms.evaluation_switch = Tvari_long{on, on, 0.0, on};
  for (const auto& row : sweep_varied::reals) {
    const Real v = container_real(*bc, row.id, row.absent);
    parms.*row.record = Tvari_real{v, v, 0.0, v};
  }
  for (const PlainLongRow& row : plain_longs) parms.*row.member = bc->GetLong(row.id, row.absent);
  for (const PlainBoolRow& row : plain_bools) parms.*row.member = bc->GetBool(row.id, FALSE);
  // These dropdowns have no effect: their members hold fixed values.
  parms.cycle_307000 = cycle_307000_fixed;
  // This must follow the plain_longs loop, which has just read range_a_from_mode from the
  // container; placed earlier, the container's value would stand.
  parms.range_a_from_mode = range_mode_fixed;
  parms.range_a_to_mode = range_mode_fixed;
  BaseDocument* doc = op->GetDocument();
  parms.source_link = bc->GetObjectLink(source_link, doc);
  parms.rail_link = bc->GetObjectLink(rail_link, doc);
  // The density curve is read here with the others and again in
  // SuperSweep_EXPeriment_process_user_settings_after_T_two.
  for (const auto& row : sweep_varied::curves) read_curve(*bc, row.id, parms.*row.record);
  read_curve(*bc, curve_300820, parms.curve_300820);
}

void SuperSweep_EXPeriment::SuperSweep_EXPeriment_process_user_settings_after_T_two(BaseObject* op) {
  BaseContainer* bc = op ? op->GetDataInstance() : nullptr;
  if (!bc) return;
  // Rereading resets both sides of the density pair to the container's curve with mix 0, so the
  // table comes from the object's own curve only.
  read_curve(*bc, density_curve, parms.density_curve);
  // Without a density curve, density_table keeps its earlier contents.
  if (!parms.density_curve.first) return;
  integral_RinR_tabellieren(0.0, 1.0, density_intervals, &evaluate_user_curve_B_mit_T_two_UserSpline,
                            &parms.density_curve, density_table, RINR_NORMIEREN | RINR_ANHEBEN);
}
