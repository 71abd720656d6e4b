// The branch generator's evaluation: trunk and leaves, their tags, their
// placement, and the result with the coarse trunk and every branch copy.
#include <cmath>
#include <vector>

#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"
#include "my_standards/scene/susi0_deplist.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/branch/brancher.h"

namespace {

constexpr LONG copy_points = 4;
constexpr LONG selector_live = 200;
constexpr LONG place_over_trunk = 100;
constexpr LONG place_on_segment = 200;

LMatrix inverse_or_identity(const LMatrix& m) { return m.Det() == 0 ? LMatrix() : !m; }

// The leaf's adjust matrix moved out by d along X and turned by a about Y.
LMatrix copy_matrix(const LMatrix& m0, Real d, Real a) {
  const Real c = std::cos(a);
  const Real s = std::sin(a);
  auto turn = [&](const LVector& v) { return LVector(c * v.x - s * v.z, v.y, s * v.x + c * v.z); };
  return {turn(m0.off + LVector(d, 0, 0)), turn(m0.v1), turn(m0.v2), turn(m0.v3)};
}

LMatrix placement_matrix(const Hobj_and_info& leaf) {
  return {leaf.frame_origin, leaf.frame_rail, leaf.frame_tangent, leaf.frame_cross};
}

bool builds_copies(LONG c) {
  return c == LEAF_SPLINE || c == 256 || c == LEAF_GROUP_NESTED || c == LEAF_GROUP_SPLINE || c == LEAF_NESTED;
}

// The result's segments, gathered before one spline is made of them.
using Segments = std::vector<std::vector<LVector>>;

void add_trunk(SimEX_parmrec_I& record, Simpbranch_EXPeriment& branch, const LMatrix& to_output, Segments& out) {
  SplineObject* trunk = branch.get_center_spline_bzw_create_it(1, 1, 2, record, 0);
  if (!trunk) return;
  const LONG segments = trunk->GetSegmentCount();
  const LVector* points = trunk->GetPointR();
  LONG at = 0;
  for (LONG s = 0; s < (segments > 0 ? segments : 1); ++s) {
    const LONG n = segments > 0 ? trunk->GetSegmentR()[s].cnt : trunk->GetPointCount();
    std::vector<LVector> segment;
    for (LONG k = 0; k < n && at < trunk->GetPointCount(); ++k) segment.push_back(to_output * points[at++]);
    if (!segment.empty()) out.push_back(std::move(segment));
  }
  SplineObject::Free(trunk);
}

// Every copy of every placed leaf: the leaf spline's world points at 0, 1/3,
// 2/3 and 1, carried through the leaf object's inverse, the copy matrix and
// the attachment frame into the output.
void add_copies(SimEX_parmrec_I& record, const LMatrix& frame_to_output, Segments& out) {
  for (LONG i = 0; i < record.leaf_count; ++i) {
    Hobj_and_info& leaf = record.leaves.data[i];
    if (leaf.segment_index < 0 || leaf.tag.copies <= 0 || !builds_copies(leaf.leaf_class)) continue;
    const bool own_space = leaf.leaf_class != LEAF_NESTED && leaf.leaf_object;
    const LMatrix object_inverse = own_space ? inverse_or_identity(leaf.leaf_object->GetMg()) : LMatrix();
    const LMatrix placed = frame_to_output * placement_matrix(leaf);
    for (LONG j = 0; j < leaf.tag.copies && j < leaf.copy_angles.count; ++j) {
      const LMatrix m = placed * copy_matrix(leaf.adjust_matrix, leaf.copy_radii.data[j], leaf.copy_angles.data[j]);
      std::vector<LVector> segment;
      for (LONG k = 0; k < copy_points; ++k) {
        const Real t = static_cast<Real>(k) / (copy_points - 1);
        segment.push_back(m * (object_inverse * leaf.leaf_spline.InfoEvalSplinePointUTN(t, 2)));
      }
      out.push_back(std::move(segment));
    }
  }
}

// One linear spline of open segments; null when memory runs out.
SplineObject* segmented_spline(const Segments& segments) {
  LONG total = 0;
  for (const auto& s : segments) total += static_cast<LONG>(s.size());
  SplineObject* spline = SplineObject::Alloc(total, SPLINETYPE_LINEAR);
  if (!spline) return nullptr;
  if (segments.size() > 1 && !spline->ResizeObject(total, static_cast<LONG>(segments.size()))) {
    SplineObject::Free(spline);
    return nullptr;
  }
  LVector* points = spline->GetPointW();
  Segment* records = segments.size() > 1 ? spline->GetSegmentW() : nullptr;
  LONG at = 0;
  for (std::size_t s = 0; s < segments.size(); ++s) {
    for (const LVector& p : segments[s]) points[at++] = p;
    if (records) records[s] = Segment{static_cast<LONG>(segments[s].size()), false};
  }
  spline->SetDefaultCoeff();
  return spline;
}

}  // namespace

SplineObject* Simpbranch_EXPeriment::GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) {
  return Simpbranch_EXPeriment_Do_GetContour(op, doc, lod, bt, 0, nullptr);
}

SplineObject* Simpbranch_EXPeriment::Simpbranch_EXPeriment_Do_GetContour(BaseObject* op, BaseDocument* doc,
                                                                         Real time, BaseThread* bt,
                                                                         LONG caller_code, void* caller_record) {
  if (!op) return nullptr;
  if (rot_kreuz(op)) {
    SplineObject* marker = SplineObject::Alloc(3, SPLINETYPE_LINEAR);
    if (marker) {
      LVector* p = marker->GetPointW();
      p[0] = LVector(0, 0, 0);
      p[1] = LVector(100, 0, 0);
      p[2] = LVector(200, 100, 0);
    }
    return marker;
  }
  Simpbranch_EXPeriment_process_user_settings(op);
  SimEX_parmrec_I record;
  record.evaluation = {op, doc, time, bt, caller_code, caller_record};
  const LONG found = create_input_splinelist_CENTERSPLINE_SEGMENTED_VARIANTE_B(op, 0, selector_live, record);
  if (found == 0) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  op->NewDependenceList();
  if (BaseObject* first = op->GetDown()) complete_deplist(op, first, 1);
  op->TouchDependenceList();
  for (LONG i = 0; i < record.leaf_count; ++i) {
    Hobj_and_info& leaf = record.leaves.data[i];
    const bool own_tag = leaf.leaf_class == LEAF_SPLINE || leaf.leaf_class == 256 || leaf.leaf_class == LEAF_NESTED;
    Hbranchtag_parms tag;
    if (!call_get_Hbranchtag_parms(leaf.leaf_object, tag, 0, own_tag ? 0 : 1)) continue;
    leaf.tag = tag;
    tag_daten_auswerten(leaf, 0, 0);
  }
  auto place = [&](LONG i, LONG mode, LONG hint) {
    Hcompute_posmat_parms r;
    r.leaf_index = i;
    r.percent = record.leaves.data[i].tag.position;
    r.segment_hint = hint;
    compute_cspline_posmat(op, mode, r, record);
    compute_cspline_adjust_pntdatamat(op, 100, r, record);
  };
  if (per_segment) {
    for (LONG j = 0; j < record.segment_count; ++j) {
      for (LONG i = 0; i < record.leaf_count; ++i) {
        if (record.leaves.data[i].pass_index == j) place(i, place_on_segment, j);
      }
    }
  } else {
    for (LONG i = 0; i < record.leaf_count; ++i) place(i, place_over_trunk, -1);
  }
  // Copies go straight from the trunk's frames into the generator's space.
  const LMatrix to_output = inverse_or_identity(op->GetMg());
  Segments segments;
  if (with_trunk) add_trunk(record, *this, to_output, segments);
  add_copies(record, to_output * record.trunk.GetMg(), segments);
  return segmented_spline(segments);
}
