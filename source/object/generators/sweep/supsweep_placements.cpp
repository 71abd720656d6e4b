// Where the sweep's placements lie on its path and which part each shows:
// the placement parameters, their density remap and the part choice over
// part range A.
#include <cmath>

#include "my_standards/math/susi0_angles.h"
#include "my_standards/math/susi0_random.h"
#include "hostsdk/hs_shader.h"
#include "object/generators/sweep/supsweep.h"
#include "object/generators/sweep/supsweep_ids.h"
#include "object/generators/sweep/supsweep_runtime.h"

namespace {

using Truntime = SuperSweep_EXPeriment::Truntime_daten;

// Spacings of the placement parameters (parameter 305100).
enum : LONG {
  spacing_even = 0,
  spacing_random = 1,
  spacing_random_too = 2,
};

// Writes parameters one after another and never over the array's end entry.
class ParamWriter {
 public:
  explicit ParamWriter(Truntime& rt) : params_(rt.params), room_(rt.params ? rt.param_count - 1 : 0) {}
  void put(LONG segment, double u) {
    if (written_ < room_) params_[written_++] = Tsweep_placement_param{segment, u};
  }

 private:
  Tsweep_placement_param* params_;
  LONG room_;
  LONG written_ = 0;
};

// The i-th of `count` even steps from 0 to 1; a single one lies at 0.
double even_u(LONG i, LONG count) { return count > 1 ? static_cast<double>(i) / (count - 1) : 0.0; }

// The next draw of the spacing's own seed.
double next_draw(ULONG& seed) {
  seed = zufall_schritt(seed);
  return zufall_wert(seed);
}

// Counts of the placements on each segment in whole-path mode: each gets its
// share of the length of n - 1 placements, rounded down. A path whose length
// is not above 0 (or is no number) gets none.
void share_out_by_length(Truntime& rt, LONG n) {
  double total = 0.0;
  for (LONG k = 0; k < rt.segment_count; ++k) {
    // A segment the host cannot give a spline for gets no placements.
    TSplineObjectHandler* segment = rt.segments.load(k);
    rt.segment_data[k].length = segment ? segment->GetLength() : 0.0;
    total += rt.segment_data[k].length;
  }
  if (!(total > 0.0) || !std::isfinite(total)) return;
  for (LONG k = 0; k < rt.segment_count; ++k) {
    Tsweep_segment_data& segment = rt.segment_data[k];
    segment.share = segment.length / total;
    segment.count = static_cast<LONG>((n - 1) * segment.share);
  }
}

void place_per_segment(Truntime& rt, LONG n, bool random, ULONG& seed) {
  ParamWriter out(rt);
  for (LONG k = 0; k < rt.segment_count; ++k) {
    if (!random) rt.segment_data[k].count = n;
    for (LONG i = 0; i < n; ++i) out.put(k, random ? next_draw(seed) : even_u(i, n));
  }
}

void place_over_whole_path(Truntime& rt, LONG n, bool random, ULONG& seed) {
  share_out_by_length(rt, n);
  ParamWriter out(rt);
  for (LONG k = 0; k < rt.segment_count; ++k) {
    const LONG count = rt.segment_data[k].count;
    for (LONG i = 0; i < count; ++i) out.put(k, random ? next_draw(seed) : even_u(i, count));
  }
}

// x for the density table: the placement's parameter moved on by the phase,
// within one turn. A whole-number phase keeps the end of a segment at its
// end instead of wrapping it to the start.
double density_x(double phase, double u) {
  if (u == 1.0 && std::isfinite(phase) && phase == std::floor(phase)) return 1.0;
  return normiere_winkel(winkel_2pi * (phase + u), nullptr) * winkel_inv_2pi;
}

bool is_end(const Tsweep_placement_param& p) { return p.segment == -1 && p.u < 0.0; }
bool is_empty(const Tsweep_placement_param& p) { return p.segment == -1 && p.u >= 0.0; }

LONG sequential_part(Truntime& rt, LONG low, LONG high) {
  LONG c = rt.range_a_counter;
  if (c > high) c = rt.range_a_counter = low;
  if (c < low) c = rt.range_a_counter = high;
  LONG next = rt.range_a_reversed ? c - 1 : c + 1;
  if (next > high) next = low;
  if (next < low) next = high;
  rt.range_a_counter = next;
  return c;
}

LONG random_part(Truntime& rt, LONG low, LONG high) {
  const LONG a = rt.range_a_reversed ? high : low;
  const LONG b = rt.range_a_reversed ? low : high;
  const double r = interpretieren_von_T_makerandom(rt.range_a_random, 0.0, 1.0);
  const double chosen = (1.0 - r) * a + r * (b + 0.5);
  if (!(chosen >= low)) return low;
  return chosen >= high ? high : static_cast<LONG>(chosen);
}

}  // namespace

LONG SuperSweep_EXPeriment::hilfsarrays_berechnen(LONG) {
  constexpr LONG answer = 99;
  if (!runtime_daten || !runtime_daten->params || !runtime_daten->segment_data) return answer;
  Truntime& rt = *runtime_daten;
  const LONG spacing = parms.spacing;
  if (spacing != spacing_even && spacing != spacing_random && spacing != spacing_random_too) return answer;
  const bool random = spacing != spacing_even;
  ULONG seed = static_cast<ULONG>(parms.spacing_seed) * 33u + 3009u;
  if (parms.placement_mode == sweep_ids::placements_per_segment) {
    place_per_segment(rt, rt.placement_count, random, seed);
  } else {
    place_over_whole_path(rt, rt.placement_count, random, seed);
  }
  return answer;
}

LONG SuperSweep_EXPeriment::apply_particle_denstycurve() {
  if (!parms.density_curve_on) return 0;
  if (!runtime_daten || !runtime_daten->params) return 1;
  Truntime& rt = *runtime_daten;
  const double phase = parms.density_phase_offset.value + rt.document_time * parms.density_phase_rate.value;
  for (LONG i = 0; i < rt.param_count && !is_end(rt.params[i]); ++i) {
    Tsweep_placement_param& p = rt.params[i];
    if (is_empty(p)) continue;
    p.u = CalcSpline(density_x(phase, p.u), density_table, density_entries);
  }
  return 1;
}

LONG SuperSweep_EXPeriment::SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(LONG) {
  if (!runtime_daten || !runtime_daten->part_table || !runtime_daten->range_a_valid) return -1;
  Truntime& rt = *runtime_daten;
  const LONG low = rt.range_a_first;
  const LONG high = rt.range_a_last;
  if (low < 0 || high < low || high >= rt.part_table->filled) return -1;
  return rt.range_a_random_on ? random_part(rt, low, high) : sequential_part(rt, low, high);
}
