// The records of the helix generator: its varied parameters, the per-sample
// record of one helix segment, the segment request of the merge and the path
// split into pieces that one evaluation shares between its segments.
#pragma once

#include "hostsdk/hs_types.h"
#include "hostsdk/hs_vector.h"
#include "my_standards/core/susi0_autoarray.h"
#include "object/framework/gravitation_usercurve.h"
#include "object/generators/shared/pseudo_objects.h"
#include "object/splines/lists/gravitation_splinelist.h"

// The density table: the running share of the density at k/98, k = 0..98.
inline constexpr LONG helix_density_intervals = 98;
inline constexpr LONG helix_density_entries = helix_density_intervals + 1;
// The count every evaluation starts from; only a sound tag varies it.
inline constexpr LONG helix_base_point_count = 49;

// A real parameter and what a sound tag makes of it.
struct H_HXE_varied_real {
  Real base = 0;     // the container's value
  Real target = 0;   // the sound tag's value
  Real mix = 0;      // the tag's weight, 0..1
  Real current = 0;  // what the evaluation uses

  // base = target = current = value, mix 0.
  void set(Real value) { base = target = current = value; mix = 0; }
  // target and mix as given, current the blend of base and target.
  void blend(Real tag_value, Real lambda) {
    target = tag_value;
    mix = lambda;
    current = (1 - lambda) * base + lambda * target;
  }
};

struct H_HXE_varied_long {
  LONG base = 0;
  LONG target = 0;
  Real mix = 0;
  LONG current = 0;

  void set(LONG value) { base = target = current = value; mix = 0; }
};

// A curve pair: the container's curve, the tag's curve and their mix; the
// pointers point into containers and are never freed through the pair.
using H_HXE_curve_pair = T_two_UserSpline;

// The path split into single-segment pieces, shared by the segments of one
// evaluation. Releasing it frees the pieces and lets go of the path.
struct Thelix_path_pieces {
  TSplineObjectHandler path;
  Tmyobjlist list;
  LONG count = 0;  // spline pieces in the list
  // The piece with that index (from 0), or null; walks on from the last
  // piece asked for, so asking in order costs constant time per piece.
  Tmyobjlist* piece(LONG index);

 private:
  Tmyobjlist* cursor_ = nullptr;
  LONG cursor_index_ = -1;
};

// The samples of one helix segment. The arrays hold `count` elements each
// and go with the record.
struct H_HXE_gcscall_parm {
  Tmyobjlist* node = nullptr;                 // the path piece; its handle is the piece's spline
  TPseudoBaseObject* pseudo_objects = nullptr;  // never filled by the helix
  LONG count = 0;
  LONG closed = 0;
  T_auto_bDelete_array<Real> percent;    // u: positions on the piece, 0..1 of its length
  T_auto_bDelete_array<Real> radius;     // r
  T_auto_bDelete_array<Real> angle;      // a, radians
  T_auto_bDelete_array<LVector> out;     // helix points in the path's coordinates
  T_auto_bDelete_array<LVector> rail;    // rail points (rail road)
  T_auto_bDelete_array<LONG> marks;      // -1, not read
  T_auto_bDelete_array<LVector> points;  // P (segment road)
  T_auto_bDelete_array<LVector> first_axis;   // U
  T_auto_bDelete_array<LVector> second_axis;  // W
  T_auto_bDelete_array<LVector> tangent;      // T, unit
  T_auto_bDelete_array<Real> spare;      // 0, not read

  H_HXE_gcscall_parm() = default;
  ~H_HXE_gcscall_parm() { TPseudoBaseObject_deletelist(pseudo_objects); }
  H_HXE_gcscall_parm(const H_HXE_gcscall_parm&) = delete;
  H_HXE_gcscall_parm& operator=(const H_HXE_gcscall_parm&) = delete;
};

// What the merge asks of the segment builder.
struct H_HXE_segment_request {
  LONG marker = 99;          // not read
  LONG call_number = 1;      // raised by the merge after each segment; not read by the builder
  LONG status = -1;          // 0 when the path exists, -2 when it is no spline
  LONG first_count = -1;     // pieces found by the first call; -1 until then
  LONG spare = -1;
  LONG segment_index = -1;   // -1 on the first call: build piece 0 and report the count
  LONG segment_count = -1;   // set with first_count
  // The evaluation's split path when the merge made it; null lets the
  // builder fetch and split the path itself.
  Thelix_path_pieces* pieces = nullptr;
};
