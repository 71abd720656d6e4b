// The grid step of one pass: inputs, segment grid and column list, then the
// sample parameters and the world points of every input.
#include <cstddef>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"

#include "object/framework/gravitation.h"
#include "object/framework/grid/gravitation_gridsampling.h"
#include "object/framework/grid/gravitation_gridstorage.h"

namespace {

// Caller tags of the sampling requests; the samplers do not read them.
enum : LONG {
  sampling_tag_per_input = 99,
  sampling_tag_even = 299,
  sampling_tag_density = 399,
};

Bool allocate_sample_arrays(Hgrid_record& grid, LONG samples) {
  grid.points = new_grid_array<LVector>(grid.input_count, samples + 2, 0);
  grid.params = new_grid_array<double>(grid.input_count, samples + 2, 0);
  grid.param_temp = new_grid_array<double>(1, samples + 2, 0);
  grid.samples_real = samples;
  grid.point_rows = grid.input_count;
  return grid.points && grid.params && grid.param_temp;
}

// With V closed the record asks for one sample more than the rows shown, and
// the core deletes the last U segment. A closed input is sampled with every
// sample: its last falls on its start again and goes with that segment. An
// open input has nothing to repeat: it is sampled with one sample fewer, end
// to end, and its last sample stands again in the place that goes.
LONG row_samples(const Hrun_evaluateparms& work, const SplineObject* input, LONG samples) {
  const bool ends_at_its_start = input && input->IsClosed();
  return work.v_closed_a && !ends_at_its_start && samples > 1 ? samples - 1 : samples;
}

// The first `filled` values of the row, then the last of them again up to
// `samples` values.
void copy_row(const double* from, double* to, LONG filled, LONG samples) {
  for (LONG j = 0; j < samples; ++j) to[j] = from[j < filled ? j : filled - 1];
}

double* row_of(Hgrid_record& grid, LONG row, LONG samples) {
  return grid.params + static_cast<std::ptrdiff_t>(row) * samples;
}

// Every input its own row, from its control points.
void fill_rows_per_input(Hgrid_record& grid, LONG samples, Hrun_evaluateparms& work) {
  LONG row = 0;
  for (Hgrid_handle_node* node = grid.inputs; node; node = node->next, ++row) {
    work.fill_mode = grid_fill_per_input;
    SplineObject* input = node->handle->get_spline();
    const LONG filled = row_samples(work, input, samples);
    Hfill_argarr_parms request{input, filled, grid_spacing_per_point};
    fill_argarr_0x10(grid.param_temp, request, work, sampling_tag_per_input);
    copy_row(grid.param_temp, row_of(grid, row, samples), filled, samples);
  }
}

// One even row for each sample count the inputs take, mapped through the
// density table in the density mode: filled once, into the first row of that
// count, and copied to the other rows of that count.
void fill_shared_row(Hgrid_record& grid, LONG samples, Hrun_evaluateparms& work) {
  work.fill_mode = grid_fill_shared;
  const double* filled_rows[2] = {nullptr, nullptr};  // of all samples, of one fewer
  LONG row = 0;
  for (Hgrid_handle_node* node = grid.inputs; node; node = node->next, ++row) {
    const LONG filled = row_samples(work, node->handle->get_spline(), samples);
    const double*& first = filled_rows[filled == samples ? 0 : 1];
    if (!first) {
      Hfill_argarr_parms request{nullptr, filled, work.u_mode2 ? grid_spacing_density : grid_spacing_even};
      fill_argarr_0x20(grid.param_temp, request, work, work.u_mode2 ? sampling_tag_density : sampling_tag_even);
      copy_row(grid.param_temp, row_of(grid, row, samples), filled, samples);
      first = row_of(grid, row, samples);
    } else {
      copy_row(first, row_of(grid, row, samples), samples, samples);
    }
  }
}

// Point j of row i: input i at its parameter j, in world space. An input is
// measured when its row is sampled, and its measure goes right after: the
// grid holds the arc-length data of one input at a time, not of every row.
void sample_points(Hgrid_record& grid, LONG samples) {
  LONG row = 0;
  for (Hgrid_handle_node* node = grid.inputs; node; node = node->next, ++row) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(row) * samples;
    const LMatrix placement = node->handle->GetMg();
    for (LONG j = 0; j < samples; ++j) {
      const double u = grid.params[at + j];
      grid.param_temp[j] = u;
      grid.points[at + j] = placement * node->handle->InfoEvalSplinePointUTN(u, 1);
    }
    node->handle->FreeLength();
  }
}

}  // namespace

LONG Gravitation_::Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(BaseObject* op, HierarchyHelp* hh,
                                                                             LONG, LONG, Hgrid_record* grid,
                                                                             Hrun_evaluateparms& work) {
  if (!grid || !OGVO_A_II_input_splinelist_A_version2(op, hh, 0, grid)) return 0;
  if (grid->input_count == 0 || grid->min_segments == 0) return 0;
  grid->segment_grid = new_grid_array<TSplineObjectHandler*>(grid->input_count, grid->min_segments, 1);
  if (!grid->segment_grid) return 0;
  grid->grid_rows = grid->input_count;
  grid->grid_cols = grid->min_segments;
  if (!OGVO_A_II_input_splinelist_B(op, hh, 0, grid)) return 0;
  grid->column_tail = nullptr;
  grid->column_head = nullptr;
  grid->column = 0;
  if (!OGVO_A_II_input_splinelist_C(op, hh, 0, grid)) return 0;
  const LONG samples = work.samples;
  if (samples < 1 || !allocate_sample_arrays(*grid, samples)) return 0;
  if (work.u_mode0) {
    fill_rows_per_input(*grid, samples, work);
  } else {
    fill_shared_row(*grid, samples, work);
  }
  sample_points(*grid, samples);
  return 1;
}
