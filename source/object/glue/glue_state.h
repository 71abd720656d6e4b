// The glue object's captured state: where it sat relative to the selected
// points when gluing was switched on, and the record of it in scene files.
#pragma once

#include "hostsdk/hs_hyperfile.h"
#include "hostsdk/hs_matrix.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/core/susi0_limits.h"

struct Hcheck_get_geometry_info;

// Block and record versions of the scene-file record.
inline constexpr LONG glue_block_version = 256;
inline constexpr LONG glue_record_version = 0x10100;
// More used points than the project's bound on outside counts are neither
// captured nor read: a damaged file must not reserve memory for them, and
// what is captured must load again.
inline constexpr LONG glue_max_used_points = project_count_maximum;

struct Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand {
  LONG used_count = -1;  // -1: nothing captured
  // One coefficient per used point along the edge, side and normal axes of
  // the point's frame; empty while nothing is captured.
  T_auto_bDelete_array<Real> coeff_edge;
  T_auto_bDelete_array<Real> coeff_side;
  T_auto_bDelete_array<Real> coeff_normal;
  LONG capture_count = 0;          // successful captures; the object follows only when positive
  LVector axis_x, axis_y, axis_z;  // the object's global axes at capture
  LMatrix captured_matrix;         // the object's global matrix at capture

  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand() = default;
  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand(const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand&) =
      delete;
  Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& operator=(
      const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand&) = delete;

  // Takes a computed capture: copies of its coefficients, its used-point
  // count, axes and matrix. The capture count is the caller's. FALSE, with
  // the record unchanged, when the capture holds no coefficients or memory
  // runs out.
  Bool copy_istzustand(Hcheck_get_geometry_info& info, LONG);
  // Back to nothing captured.
  void reset();

  // The scene-file record: versions, capture count, axes, matrix, used count
  // and, for a positive used count, three coefficients per point.
  Bool write(HyperFile* hf) const;
  // Reads the record written at `level` (level 0 files have none: TRUE and
  // nothing read). Every value is checked as it is read; a stream error, a
  // wrong version, a value that is no finite number or a used count beyond
  // glue_max_used_points or beyond what the stream holds answers FALSE and
  // leaves the record with nothing captured.
  Bool read(HyperFile* hf, LONG level);
};
