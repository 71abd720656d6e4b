// The work record of one pass of a grid build and the grid it carries.
//
// A builder fills a record on its stack, the evaluation core builds the grid
// and its splines from it, and the builder then releases it: erase_splines
// frees the intermediate splines marked erasable, erase_work_memory everything
// else the record owns. Arrays are allocated with new[] (nothrow) and freed
// with delete[]. Each spline of the grid is held by one handle with one pool
// reference: an input's by its node, a piece cut from an input by the
// segment grid's pieces. The segment grid's cells and the column list refer
// to those handles instead of holding copies of their own, so a row costs one
// handle, not three.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "object/splines/pool/gravitation_splinehandler.h"

// A node of the input list: a handle of its own and the next node. The
// handle lives inside the node; `handle` points at it. Nodes come in blocks,
// which a list fills one after the other in list order, so a list of many
// inputs takes one or a few allocations rather than one per input (see
// gravitation_gridstorage.h).
struct Hgrid_handle_node {
  Hgrid_handle_node() = default;
  Hgrid_handle_node(const Hgrid_handle_node&) = delete;
  Hgrid_handle_node& operator=(const Hgrid_handle_node&) = delete;

  // The first node of its block.
  bool starts_block() const { return spare_after == block_nodes - 1; }

  TSplineObjectHandler* handle = &held;
  Hgrid_handle_node* next = nullptr;
  TSplineObjectHandler held;
  LONG block_nodes = 0;  // nodes of the block this node is in
  LONG spare_after = 0;  // nodes of the block after this one that no list holds
};

// A node of the column list: the handle of its row's cell in the segment
// grid (held there, not here) and the next node. The nodes of a column list
// are one block, in row order.
struct Hgrid_column_node {
  TSplineObjectHandler* handle = nullptr;
  Hgrid_column_node* next = nullptr;
};

// The inputs of one pass, their segments, and the sample parameters and
// points of every input.
struct Hgrid_record {
  Hgrid_handle_node* inputs = nullptr;      // input splines, in child order
  LONG min_segments = 0;                    // fewest segments among the inputs
  LONG input_count = 0;
  LONG built_count = 0;                     // 1 once the U spline is complete
  // min_segments x input_count + 1 cells, each the handle of its segment:
  // the input's own where the input is its one piece, else one of
  // segment_pieces. The last cell is null.
  TSplineObjectHandler** segment_grid = nullptr;
  TSplineObjectHandler* segment_pieces = nullptr;  // the pieces cut from inputs, row by row; null without any
  LONG grid_rows = 0;
  LONG grid_cols = 0;
  LONG column = 0;                          // the column of segment_grid the column list refers to
  Hgrid_column_node* column_tail = nullptr;
  Hgrid_column_node* column_head = nullptr;  // the column list's block
  LVector* points = nullptr;                // row i at i x samples: the world points of input i
  double samples_real = 0.0;
  LONG point_rows = 0;
  double* param_temp = nullptr;             // one row of sample parameters
  double* params = nullptr;                 // row i at i x samples: uniform parameters of input i
};

// Keys of the two intermediate splines of the core.
inline constexpr LONG spliref_key_u_spline = 12386;
inline constexpr LONG spliref_key_v_spline = 124796;
inline constexpr LONG spliref_count = 8;

// An intermediate spline of the core and whether releasing the record frees it.
struct Hspliref {
  SplineObject* spline = nullptr;
  LONG in_use = 0;     // 1 once a spline is stored
  LONG key = -1;       // -1 while empty
  LONG canerase = -1;  // 1: erase_splines frees the spline
};

// Result codes the core writes into the record.
enum : LONG {
  grid_result_none = -1,
  grid_result_u_spline = 0x1011000,     // the U spline, or its segments under "ListB_neu"
  grid_result_uv_segments = 0x1012000,  // U and V segments under "ListB_neu"
  grid_result_combined = 0x1013000,     // one spline combined from U and V
  grid_result_v_segments = 0x1014000,   // V segments under a null object
  grid_result_v_spline = 0x1015000,     // the V spline
};

// Tags of the output-matrix step; any other tag moves nothing.
enum : LONG {
  output_matrix_tag_u_spline = 123725,
  output_matrix_tag_combined = 123726,
  output_matrix_tag_v_spline = 123727,
  output_matrix_tag_u_segments = 1237699,
  output_matrix_tag_uv_segments = 13783699,
  output_matrix_tag_v_segments = 112237699,
};

// Which splines the output-matrix step moves.
enum : LONG {
  output_matrix_children = 1,  // every child of the target
  output_matrix_siblings = 2,  // the target and its following siblings
  output_matrix_self = 3,      // the target alone
};

// How the grid step fills the sample parameters.
enum : LONG {
  grid_fill_per_input = 16,  // one row per input, from its control points
  grid_fill_shared = 32,     // one even row shared by every input
};

// Spacing of a sampling request.
enum : LONG {
  grid_spacing_per_point = 10,
  grid_spacing_even = 20,
  grid_spacing_density = 30,  // even, then mapped through the density table
};

struct Hrun_evaluateparms {
  Hrun_evaluateparms() = default;
  // The record owns arrays and pool references.
  Hrun_evaluateparms(const Hrun_evaluateparms&) = delete;
  Hrun_evaluateparms& operator=(const Hrun_evaluateparms&) = delete;

  LONG setup_flag = 0;
  LONG setup_flag2 = 0;
  LONG result_code = grid_result_none;
  Bool points_borrowed = FALSE;  // TRUE: the release leaves points alone
  Bool params_borrowed = FALSE;  // TRUE: the release leaves param_temp and params alone
  Bool work_b_borrowed = FALSE;
  Bool work_a_borrowed = FALSE;
  Hgrid_record grid;
  LVector* work_a = nullptr;
  LVector* work_b = nullptr;  // V sample points: place j x v_positions + k
  LONG spline_type = 0;       // of the U spline
  LONG spare = 0;
  LONG uv_mode = 1;           // 1 U, 2 V, 3 both
  Bool split_u = FALSE;
  LONG v_positions = 3;
  LONG v_spline_type = 0;
  LONG combined_spline_type = 0;
  Bool u_closed_a = FALSE;     // closing fix of the U spline
  Bool v_only_closed = FALSE;  // closing fix of the V spline
  Bool v_closed_a = FALSE;     // delete the last segment of the U spline
  Bool split_uv = FALSE;
  Bool u_closed_poly = FALSE;  // delete the last segment of the V spline
  Bool split_v = FALSE;
  Bool apply_output_matrix = TRUE;
  LONG output_matrix_mode = 0;
  LMatrix output_matrix;
  Bool u_closed = FALSE;
  LONG samples = 3;
  LONG const_three_b = 3;
  Bool u_closed_nonlist = FALSE;
  LONG fill_mode = -1;
  Bool u_mode0 = FALSE;
  Bool u_mode2 = FALSE;
  // The generator's density table while the direction samples through it;
  // null otherwise (the sampling never asks for it then).
  const double* u_table_ref = nullptr;
  Bool v_mode0 = FALSE;
  Bool v_mode2 = FALSE;
  const double* v_table_ref = nullptr;
  Bool u_closed_copy = FALSE;
  Bool v_closed_copy = FALSE;  // periodic even sampling of closed splines, in both directions
  Hspliref spliref[spliref_count];

  // Frees the intermediate splines whose reference is erasable; the number freed.
  LONG erase_splines();
  // One step of erase_splines, for reference k (1 to 8).
  LONG do_era_help(LONG k);
  // Frees the lists, the segment grid and the arrays the record owns.
  void erase_work_memory();
  // Frees what the grid step made to sample its points: the column list, the
  // segment grid with its pieces and the input list (their pool references)
  // and the parameter arrays not borrowed. The points stay.
  void release_grid_inputs();
  // release_grid_inputs, and the points not borrowed as well.
  void release_grid_step();
  // Marks every intermediate spline that is `object` as not erasable: what a
  // pass hands back must outlive the release of its record. Null is harmless.
  void keep_alive(const BaseObject* object);
};
