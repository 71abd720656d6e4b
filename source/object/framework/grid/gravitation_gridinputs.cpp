// The inputs of one grid pass: the splines of the generator's enabled
// children (a child spline contributes the segment of the pass, a nested grid
// generator every spline of its spline-list output, built once per
// evaluation), the segment grid made from them and the column list taken from
// that grid.
#include <algorithm>
#include <climits>
#include <cstddef>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_object.h"

#include "object/framework/gravitation.h"
#include "object/framework/grid/gravitation_gridpiececache.h"
#include "object/framework/grid/gravitation_gridstorage.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "my_standards/core/susi0_limits.h"
#include "my_standards/scene/susi0_tree.h"

namespace {

constexpr LONG enabled_only = 1;

// The inputs collected so far; linked into the grid record only when the
// collection is complete. `expected` sizes the list's first block.
struct InputNodes {
  Hgrid_handle_node* head = nullptr;
  Hgrid_handle_node* tail = nullptr;
  LONG count = 0;
  LONG expected = 0;

  Bool append(const TSplineObjectHandler& handle) {
    if (!grid_append_handle_node(head, tail, handle, expected)) return FALSE;
    ++count;
    return TRUE;
  }
};

// The enabled children, up to the project's count maximum: most contribute
// one input each, so the input list takes them in one block.
LONG count_enabled_children(BaseObject* op) {
  LONG children = 0;
  for (BaseObject* child = find_down(op, enabled_only); child && children < project_count_maximum;
       child = find_next(child, enabled_only)) {
    ++children;
  }
  return children;
}

bool is_grid_generator(const BaseObject* op) { return op->GetType() == Gravitation_::grid_plugin_id; }

bool has_points(TSplineObjectHandler& handle) { return handle.GetPointCount() > 0; }

// Splits the handle's spline into single-segment splines appended to
// `pieces`, which free them when they go. FALSE when a piece could not be
// made: the pieces would no longer stand at their segment numbers.
Bool split_into_pieces(TSplineObjectHandler& source, Tmyobjlist& pieces, LONG& made) {
  made = neu_splinelist_from_segments(source, pieces, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_ALL, nullptr, nullptr, 0);
  pieces.set_all_owner(owner_level_pool, 0, 0);
  return made >= Tspline_runs(source.get_spline()).count();
}

// A spline of a nested grid's output, taken out of that output so that the
// pool alone owns it: placed where the nested generator is and appended as
// one whole input. FALSE without memory for the input.
Bool take_nested_spline(BaseObject* spline, const LMatrix& placement, InputNodes& inputs) {
  spline->SetMg(placement);
  TSplineObjectHandler handle;
  neu_do_check_and_get_realspline_plus_matrix(spline, handle, nullptr, FETCH_MODE_HANDOVER, ehelp_cg_real_spline);
  // Bound, the object goes with the handle's last release; otherwise it is ours.
  if (handle.get_spline() != spline) BaseObject::Free(spline);
  if (!handle.IsBound() || !has_points(handle)) return TRUE;
  return inputs.append(handle);
}

// TRUE when `made_in` is the latest request of the host to a generator above
// op: in one evaluation the host asks every generator above op before op
// itself, so an output built in that request was built in this evaluation.
bool made_in_latest_request_above(BaseObject* op, const Tevaluation_mark& made_in) {
  if (made_in.number == 0) return false;
  for (BaseObject* up = op->GetUp(); up; up = up->GetUp()) {
    if (up != made_in.op) continue;
    const auto* generator = dynamic_cast<const Gravitation_*>(up->GetNodeData());
    return generator && generator->last_evaluation == made_in.number;
  }
  return false;
}

// A nested grid generator in spline-list mode hands over every spline of its
// output, whole and in order; the emptied output is freed. The nested grid
// stays a generator of its own: no dependence is added for it, and its
// output, built once in the evaluation under way, serves its own request too.
Bool collect_nested_grid(BaseObject* child, InputNodes& inputs) {
  auto* nested = static_cast<Gravitation_*>(child->GetNodeData());
  if (!nested) return TRUE;
  nested->process_user_settings(child);
  if (nested->output_type != 0 || nested->uv_mode < 1 || nested->uv_mode > 3) return TRUE;
  BaseObject* output = nested->grid_nested_output(child);
  if (!output) return TRUE;
  const LMatrix placement = child->GetMg();
  Bool whole = TRUE;
  for (BaseObject* spline = output->GetDown(); spline && whole; spline = output->GetDown()) {
    spline->Remove();
    whole = take_nested_spline(spline, placement, inputs);
  }
  // Whatever was not taken goes with it.
  BaseObject::Free(output);
  return whole;
}

// Lowers the pass count to the child's segment count during the first pass.
void count_passes(TgeneralParmRec* pass, LONG segments) {
  if (!pass || pass->pass_index != -1) return;
  pass->pass_count = pass->pass_count == -1 ? segments : std::min(pass->pass_count, segments);
}

// The segment of this pass: 0 in the first pass, the pass index in later ones.
LONG segment_of_pass(const TgeneralParmRec* pass) { return pass && pass->later_pass ? pass->pass_index : 0; }

bool is_first_pass(const TgeneralParmRec* pass) { return pass && pass->pass_index == -1; }

// Segment `segment` of the source of `segments` segments as a single spline
// of its own in `piece`, unbound when the source has no such segment. Where
// the one piece of a single-segment source would read exactly as the source,
// the source itself is the piece: no copy is made. FALSE when the piece could
// not be made.
Bool cut_segment(TSplineObjectHandler& source, LONG segments, LONG segment, TSplineObjectHandler& piece) {
  if (segment >= segments) return TRUE;
  if (segment == 0 && source_reads_as_its_piece(source)) {
    piece = source;
    return TRUE;
  }
  Tmyobjlist pieces;
  const LONG made =
      neu_splinelist_from_segments(source, pieces, SPLIT_FRAME_OWN_TOO, SPLIT_SELECT_INDEX, nullptr, &segment, 0);
  pieces.set_all_owner(owner_level_pool, 0, 0);
  Tmyobjlist* taken = made == 1 ? pieces.find_objnum(HOST_OBJECT_SPLINE, 0, 0) : nullptr;
  if (!taken) return FALSE;
  piece = taken->handle;
  return TRUE;
}

// Segment `segment` of a kept child: its piece, refilled with that segment
// (unbound when the child has none). FALSE when the piece could not be made.
Bool load_kept_segment(Hgrid_child_pieces& kept, LONG segment, TSplineObjectHandler& piece) {
  if (segment >= kept.segment.count()) return TRUE;
  TSplineObjectHandler* loaded = kept.segment.load(segment);
  if (!loaded) return FALSE;
  piece = *loaded;
  return TRUE;
}

// A row's points are a count from outside like any other: one longer than the
// project's count maximum stands as its first that many points. The cut comes
// right after the fetch, which hands a document spline over uncopied, so no
// piece, line object or length data of the grid ever holds more points than
// the maximum. FALSE without memory for the cut.
Bool bound_row_points(TSplineObjectHandler& row) {
  TSplineObjectHandler cut;
  const LONG made = bind_leading_points(row, project_count_maximum, cut);
  if (made == SPLIT_NO_MEMORY) return FALSE;
  if (made == 1) row = cut;
  return TRUE;
}

// Fetches the child and cuts its segment of this pass into `piece` (unbound
// when it has none). In the first pass the fetched spline is kept for the
// later ones; without memory to keep it, or without a spline fetched, the
// child is asked again in each. A child of one segment holds the build to one
// pass, so its spline is not kept: nothing would ask for it. FALSE when the
// piece could not be made.
Bool cut_child(BaseObject* op, BaseObject* child, TgeneralParmRec* pass, TSplineObjectHandler& piece) {
  TSplineObjectHandler working;
  if (!neu_do_check_and_get_realspline_plus_matrix(child, working, op, FETCH_MODE_DOCUMENT, ehelp_cg_real_spline)) {
    return TRUE;
  }
  if (!bound_row_points(working)) return FALSE;
  const LONG segments = Tspline_runs(working.get_spline()).count();
  count_passes(pass, segments);
  const bool keep = is_first_pass(pass) && pass->piece_cache && segments > 1;
  if (Hgrid_child_pieces* kept = keep ? pass->piece_cache->add(child, working) : nullptr) {
    return load_kept_segment(*kept, segment_of_pass(pass), piece);
  }
  return cut_segment(working, segments, segment_of_pass(pass), piece);
}

// Any other child contributes its segment of the pass and becomes a
// dependence of the generator. FALSE without memory.
Bool collect_child_segment(BaseObject* op, HierarchyHelp* hh, BaseObject* child, TgeneralParmRec* pass,
                           InputNodes& inputs) {
  TSplineObjectHandler piece;
  Hgrid_child_pieces* kept = pass && pass->piece_cache ? pass->piece_cache->take_next(child) : nullptr;
  const Bool cut = kept ? load_kept_segment(*kept, segment_of_pass(pass), piece) : cut_child(op, child, pass, piece);
  if (!cut) return FALSE;
  if (!piece.IsBound() || !has_points(piece)) return TRUE;
  if (!inputs.append(piece)) return FALSE;
  op->AddDependence(hh, child);
  return TRUE;
}

// A spline without segment records counts as one segment.
LONG fewest_segments(Hgrid_handle_node* inputs) {
  LONG fewest = INT_MAX;
  for (Hgrid_handle_node* node = inputs; node; node = node->next) {
    fewest = std::min(fewest, node->handle->GetSegmentCount(1));
  }
  return fewest;
}

// A single-segment input is its own one piece: its cell is the input's own
// handle, so the column list refers to the very handle the samplers read.
bool is_own_piece(TSplineObjectHandler& input, LONG columns) {
  return columns == 1 && Tspline_runs(input.get_spline()).count() == 1;
}

// The inputs whose cells are pieces cut from them rather than themselves.
LONG rows_to_cut(Hgrid_handle_node* inputs, LONG columns) {
  LONG rows = 0;
  for (Hgrid_handle_node* node = inputs; node; node = node->next) {
    if (!is_own_piece(*node->handle, columns)) ++rows;
  }
  return rows;
}

// A row of the segment grid: the input itself where it is its one piece,
// else its first `columns` pieces, taken into the next `columns` handles of
// `pieces` (which then moves past them). FALSE when they could not be made.
Bool fill_grid_row(TSplineObjectHandler& input, LONG columns, TSplineObjectHandler** cells,
                   TSplineObjectHandler*& pieces) {
  if (is_own_piece(input, columns)) {
    cells[0] = &input;
    return TRUE;
  }
  Tmyobjlist cut;
  LONG made = 0;
  if (!pieces || !split_into_pieces(input, cut, made)) return FALSE;
  for (LONG k = 0; k < columns; ++k) {
    Tmyobjlist* piece = cut.find_objnum(HOST_OBJECT_SPLINE, k, 0);
    if (!piece) return FALSE;
    pieces[k] = piece->handle;
    cells[k] = &pieces[k];
  }
  pieces += columns;
  return TRUE;
}

// One node per row, in one block, each referring to the row's cell of
// `column`. FALSE without memory for the block.
Bool link_column(Hgrid_record& grid) {
  auto* nodes = new_grid_array<Hgrid_column_node>(1, grid.input_count, 0);
  if (!nodes) return FALSE;
  for (LONG row = 0; row < grid.input_count; ++row) {
    nodes[row].handle = grid.segment_grid[grid.column + static_cast<std::ptrdiff_t>(row) * grid.min_segments];
    nodes[row].next = row + 1 < grid.input_count ? &nodes[row + 1] : nullptr;
  }
  grid.column_head = nodes;
  grid.column_tail = &nodes[grid.input_count - 1];
  return TRUE;
}

}  // namespace

Bool Gravitation_::OGVO_A_II_input_splinelist_A_version2(BaseObject* op, HierarchyHelp* hh, LONG,
                                                        Hgrid_record* grid) {
  if (!op || !grid) return FALSE;
  InputNodes inputs;
  inputs.expected = count_enabled_children(op);
  Bool whole = TRUE;
  op->NewDependenceList();
  if (current_pass && current_pass->piece_cache) current_pass->piece_cache->rewind();
  for (BaseObject* child = find_down(op, enabled_only); child && whole; child = find_next(child, enabled_only)) {
    whole = is_grid_generator(child) ? collect_nested_grid(child, inputs)
                                     : collect_child_segment(op, hh, child, current_pass, inputs);
  }
  op->TouchDependenceList();
  if (!whole) grid_release_handle_nodes(inputs.head);
  grid->inputs = whole ? inputs.head : nullptr;
  grid->input_count = whole ? inputs.count : 0;
  grid->min_segments = fewest_segments(grid->inputs);
  return whole;
}

Bool Gravitation_::OGVO_A_II_input_splinelist_B(BaseObject*, HierarchyHelp*, LONG, Hgrid_record* grid) {
  if (!grid || !grid->segment_grid || grid->segment_pieces) return FALSE;
  const LONG columns = grid->min_segments;
  if (const LONG cut_rows = rows_to_cut(grid->inputs, columns); cut_rows > 0) {
    grid->segment_pieces = new_grid_array<TSplineObjectHandler>(cut_rows, columns, 0);
    if (!grid->segment_pieces) return FALSE;
  }
  TSplineObjectHandler* next_pieces = grid->segment_pieces;
  LONG row = 0;
  for (Hgrid_handle_node* node = grid->inputs; node; node = node->next, ++row) {
    TSplineObjectHandler** cells = grid->segment_grid + static_cast<std::ptrdiff_t>(row) * columns;
    if (!fill_grid_row(*node->handle, columns, cells, next_pieces)) return FALSE;
  }
  return TRUE;
}

Bool Gravitation_::OGVO_A_II_input_splinelist_C(BaseObject*, HierarchyHelp*, LONG, Hgrid_record* grid) {
  if (!grid || !grid->segment_grid || grid->input_count < 1 || grid->column_head) return FALSE;
  return link_column(*grid);
}

// A grid nested in another one is built once per evaluation of the host: the
// grid above builds it for its inputs and keeps the output, its later passes
// take copies, and the host's own request to the nested grid takes the kept
// output itself. So the builds of one evaluation grow with the number of
// grids, not with the depth times the passes.
BaseObject* Gravitation_::grid_nested_output(BaseObject* op) {
  const Tevaluation_mark now = running_evaluation();
  if (BaseObject* copy = shared_output.copy_for(now.number)) return copy;
  BaseObject* output = Obvious_GetVirtualObjects_A_II(op, nullptr);
  if (!output || now.number == 0) return output;
  // Without memory for the copy nothing is kept: the next request builds.
  auto* copy = static_cast<BaseObject*>(output->GetClone(COPYFLAGS_0, nullptr));
  if (!copy) return output;
  shared_output.keep(output, now);
  return copy;
}

BaseObject* Gravitation_::grid_output_for_host(BaseObject* op, HierarchyHelp* hh) {
  Tevaluation_mark made_in;
  BaseObject* kept = shared_output.take(made_in);
  if (kept && made_in_latest_request_above(op, made_in)) return kept;
  BaseObject::Free(kept);
  return Obvious_GetVirtualObjects_A_II(op, hh);
}
