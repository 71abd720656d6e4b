/*
 * Keeps the glue object's captured state and moves it to and from scene files. copy_istzustand
 * takes a computed capture from a geometry record. write puts out a fixed header, followed, when
 * points were captured, by edge, side and normal coefficients interleaved per point. read checks
 * every value through read_record into a temporary record and only then moves it into place.
 */
#include "object/glue/glue_state.h"

#include <cmath>

#include "my_standards/core/susi0_growarray.h"
#include "my_standards/math/susi0_geometry.h"
#include "object/glue/glue_geometry.h"

namespace {

using Datensatz = Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand;

// Non-finite values count as read errors, just like stream failures.
bool read_vector(HyperFile* hf, LVector* v) { return hf->ReadVector(v) && vector_is_finite(*v); }
bool read_matrix(HyperFile* hf, LMatrix* m) { return hf->ReadMatrix(m) && matrix_is_finite(*m); }

// An exact-size array of the values grown so far.
bool settle(const NothrowGrowArray<Real>& grown, T_auto_bDelete_array<Real>& out) {
  if (!out.alloc(static_cast<LONG>(grown.Size()))) return false;
  for (LONG i = 0; i < out.count; ++i) out.data[i] = grown[static_cast<std::size_t>(i)];
  return true;
}

// The coefficients of `count` points, edge, side and normal per point. The
// arrays grow with what the stream really holds, so a count the stream does
// not back takes no memory in advance.
bool read_coefficients(HyperFile* hf, LONG count, Datensatz& rec) {
  // Indices 0, 1 and 2 hold edge, side and normal, matching the per-point order write uses.
  NothrowGrowArray<Real> grown[3];
  for (LONG k = 0; k < count; ++k) {
    for (NothrowGrowArray<Real>& axis : grown) {
      Real v = 0;
      // A short stream stops at the first missing value, so a huge count in a damaged file fails
      // here instead of allocating.
      if (!hf->ReadReal(&v) || !std::isfinite(v) || !axis.Append(v)) return false;
    }
  }
  return settle(grown[0], rec.coeff_edge) && settle(grown[1], rec.coeff_side) && settle(grown[2], rec.coeff_normal);
}

// The object's pose at capture: its axes and matrix.
void take_pose(Datensatz& to, const Datensatz& from) {
  to.axis_x = from.axis_x;
  to.axis_y = from.axis_y;
  to.axis_z = from.axis_z;
  to.captured_matrix = from.captured_matrix;
}

bool read_record(HyperFile* hf, Datensatz& rec) {
  LONG block = 0;
  LONG version = 0;
  if (!hf->ReadLong(&block) || block != glue_block_version) return false;
  if (!hf->ReadLong(&version) || version != glue_record_version) return false;
  if (!hf->ReadLong(&rec.capture_count) || !read_vector(hf, &rec.axis_x) || !read_vector(hf, &rec.axis_y) ||
      !read_vector(hf, &rec.axis_z) || !read_matrix(hf, &rec.captured_matrix) || !hf->ReadLong(&rec.used_count)) {
    return false;
  }
  // A used count of zero or -1 carries no coefficients; the arrays stay empty.
  if (rec.used_count <= 0) return true;
  return rec.used_count <= glue_max_used_points && read_coefficients(hf, rec.used_count, rec);
}

}  // namespace

Bool Datensatz::copy_istzustand(Hcheck_get_geometry_info& info, LONG) {
  Datensatz& from = info.state;
  T_auto_bDelete_array<Real> edge, side, normal;
  // Copies go to locals first, so a failure midway leaves this record's arrays untouched.
  if (!copy_TautoRealArr(edge, from.coeff_edge) || !copy_TautoRealArr(side, from.coeff_side) ||
      !copy_TautoRealArr(normal, from.coeff_normal)) {
    return FALSE;
  }
  move_TautoArr(coeff_edge, edge);
  move_TautoArr(coeff_side, side);
  move_TautoArr(coeff_normal, normal);
  // The count comes from the record's used points, not from the source state's used_count.
  used_count = info.used_points.count;
  take_pose(*this, from);
  return TRUE;
}

void Datensatz::reset() {
  // -1 marks nothing captured; write then stores no coefficients.
  used_count = -1;
  coeff_edge.release();
  coeff_side.release();
  coeff_normal.release();
  capture_count = 0;
  axis_x = axis_y = axis_z = LVector();
  captured_matrix = LMatrix();
}

Bool Datensatz::write(HyperFile* hf) const {
  if (!hf->WriteLong(glue_block_version) || !hf->WriteLong(glue_record_version) || !hf->WriteLong(capture_count) ||
      !hf->WriteVector(axis_x) || !hf->WriteVector(axis_y) || !hf->WriteVector(axis_z) ||
      !hf->WriteMatrix(captured_matrix) || !hf->WriteLong(used_count)) {
    return FALSE;
  }
  // The arrays hold used_count values each; a record that does not is
  // refused rather than read beyond its arrays.
  const bool complete =
      coeff_edge.count == used_count && coeff_side.count == used_count && coeff_normal.count == used_count;
  // A record with nothing captured writes just the fixed part, whatever its arrays hold.
  if (used_count <= 0) return TRUE;
  if (!complete) return FALSE;
  for (LONG k = 0; k < used_count; ++k) {
    if (!hf->WriteReal(coeff_edge.data[k]) || !hf->WriteReal(coeff_side.data[k]) ||
        !hf->WriteReal(coeff_normal.data[k])) {
      return FALSE;
    }
  }
  return TRUE;
}

Bool Datensatz::read(HyperFile* hf, LONG level) {
  // Level 0 returns before reset, so the current state is kept.
  if (level == 0) return TRUE;
  // Resetting first means any failure below leaves nothing captured.
  reset();
  Datensatz fresh;
  if (!hf || !read_record(hf, fresh)) return FALSE;
  move_TautoArr(coeff_edge, fresh.coeff_edge);
  move_TautoArr(coeff_side, fresh.coeff_side);
  move_TautoArr(coeff_normal, fresh.coeff_normal);
  used_count = fresh.used_count;
  capture_count = fresh.capture_count;
  take_pose(*this, fresh);
  return TRUE;
}
