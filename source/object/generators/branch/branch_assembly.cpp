// Result assembly: the branch copies as a list of small splines, the fold of
// that list into a hierarchy that places them, and the teardown of both.
#include "object/generators/branch/branch_assembly.h"

#include <cmath>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/branch/brancher.h"
#include "object/splines/ops/gravitation_splinesplit.h"

namespace {

constexpr LONG fold_plain = 0;
constexpr LONG fold_evaluation = 100;
constexpr LONG erase_nested_list = 100;

// The leaf's adjust matrix moved out by d along X and turned by a about Y.
LMatrix copy_matrix(const LMatrix& m0, Real d, Real a) {
  const Real c = std::cos(a);
  const Real s = std::sin(a);
  auto turn = [&](const LVector& v) { return LVector(c * v.x - s * v.z, v.y, s * v.x + c * v.z); };
  return {turn(m0.off + LVector(d, 0, 0)), turn(m0.v1), turn(m0.v2), turn(m0.v3)};
}

bool builds_copies(LONG c) {
  return c == LEAF_SPLINE || c == 256 || c == LEAF_GROUP_NESTED || c == LEAF_GROUP_SPLINE || c == LEAF_NESTED;
}

// N points of the handle at even arc lengths, placed by `world` and then m.
void sample_into(TSplineObjectHandler& h, const LMatrix& world, const LMatrix& m, LONG n, LVector* out) {
  for (LONG k = 0; k < n; ++k) {
    const Real t = n > 1 ? static_cast<Real>(k) / (n - 1) : 0.0;
    out[k] = m * (world * h.InfoEvalSplinePointUTN(t, 1));
  }
}

// The copy's spline: N points over the whole leaf, or N per leaf segment.
SplineObject* copy_spline(Hobj_and_info& leaf, const Hparmfor_HIC_spline_with_active_tag_A& p) {
  const LMatrix m = p.copy_matrix * p.object_inverse;
  const LONG n = p.point_count;
  if (leaf.leaf_segment_count < 1 || !p.leaf_segments) {
    SplineObject* spline = SplineObject::Alloc(n, SPLINETYPE_LINEAR);
    if (spline) sample_into(leaf.leaf_spline, leaf.leaf_spline.GetMg(), m, n, spline->GetPointW());
    return spline;
  }
  LONG segments = 0;
  for (auto* node = p.leaf_segments->first; node; node = node->next) ++segments;
  SplineObject* spline = SplineObject::Alloc(segments * n, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(segments * n, segments)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  // The pieces keep the leaf's points in its own space; the leaf's matrix places them.
  const LMatrix world = leaf.leaf_spline.GetMg();
  LONG s = 0;
  for (auto* node = p.leaf_segments->first; node; node = node->next, ++s) {
    sample_into(node->value, world, m, n, spline->GetPointW() + s * n);
    spline->GetSegmentW()[s] = Segment{n, FALSE};
  }
  return spline;
}

void append(Hparmfor_HIC_spline_with_active_tag_A& p, Hbg0_rec* rec) {
  if (p.tail) {
    p.tail->next = rec;
  } else {
    p.head = rec;
  }
  p.tail = rec;
}

LMatrix placement_matrix(const Hobj_and_info& leaf) {
  return {leaf.frame_origin, leaf.frame_rail, leaf.frame_tangent, leaf.frame_cross};
}

// Takes every copy of the list (and of its child lists) out of its parent.
// Siblings are a loop, so a hundred thousand copies cost no deep stack.
void detach_copies(Hbg0_rec* head) {
  for (Hbg0_rec* rec = head; rec; rec = rec->next) {
    if (rec->obj) rec->obj->Remove();
    if (rec->children) detach_copies(rec->children);
  }
}

}  // namespace

LONG Simpbranch_EXPeriment::build_geometrie_0(BaseObject* op, LONG, SimEX_parmrec_I& record, Hbg0_rec*& head) {
  Hparmfor_HIC_spline_with_active_tag_A p;
  LONG result = 0;
  for (LONG i = 0; i < record.leaf_count && result == 0; ++i) {
    Hobj_and_info& leaf = record.leaves.data[i];
    const LONG n = leaf.tag.copies;
    if (leaf.segment_index < 0 || n <= 0 || !builds_copies(leaf.leaf_class)) continue;
    TmplTsimpleListHdler<TSplineObjectHandler> segments;
    if (leaf.leaf_segment_count >= 1) {
      const LONG made =
          decompose_segmented(segments, leaf.leaf_spline.get_spline(), caller_key_branch_decompose, 0, 0);
      if (made < leaf.leaf_segment_count) result = -1;
    }
    const bool own_space = leaf.leaf_class != LEAF_NESTED && leaf.leaf_object;
    p.object_inverse = own_space ? inverse_or_identity(leaf.leaf_object->GetMg()) : LMatrix();
    p.leaf_segments = &segments;
    p.leaf_index = i;
    for (LONG j = 0; j < n && j < leaf.copy_angle_count() && result == 0; ++j) {
      p.copy_matrix = copy_matrix(leaf.adjust_matrix, leaf.copy_radii.data[j], leaf.copy_angles.data[j]);
      p.copy_index = j;
      if (build_geometrie_0_handle_HIC_spline_with_active_tag(p, op, 0, record, head) != 1) result = -1;
    }
    p.leaf_segments = nullptr;
  }
  head = p.head;
  return result;
}

LONG Simpbranch_EXPeriment::build_geometrie_0_handle_HIC_spline_with_active_tag(
    Hparmfor_HIC_spline_with_active_tag_A& p, BaseObject*, LONG, SimEX_parmrec_I& record, Hbg0_rec*&) {
  if (p.point_count < 1 || p.leaf_index < 0 || p.leaf_index >= record.leaves.count) return 1;
  SplineObject* spline = copy_spline(record.leaves.data[p.leaf_index], p);
  auto* rec = spline ? new (std::nothrow, __LINE__, __FILE__) Hbg0_rec : nullptr;
  if (!rec) {
    SplineObject::Free(spline);
    return 0;
  }
  spline->SetDefaultCoeff();
  rec->obj = spline;
  rec->leaf_index = p.leaf_index;
  rec->copy_index = p.copy_index;
  append(p, rec);
  return 1;
}

// The copies go below a root of their own with the identity as its matrix, so
// that every copy's place is its own attachment frame, whatever the frame of
// the first copy (a degenerate one would misplace all the others).
BaseObject* Simpbranch_EXPeriment::versuchA(LONG mode, SimEX_parmrec_I& record, Hbg0_rec* head) {
  if ((mode != fold_plain && mode != fold_evaluation) || !head) return nullptr;
  BaseObject* root = BaseObject::Alloc(HOST_OBJECT_NULL);
  if (!root) return nullptr;
  for (Hbg0_rec* rec = head; rec; rec = rec->next) {
    if (rec->obj) {
      rec->obj->InsertUnderLast(root);
      const bool known = rec->leaf_index >= 0 && rec->leaf_index < record.leaves.count;
      rec->obj->SetMg(known ? placement_matrix(record.leaves.data[rec->leaf_index]) : LMatrix());
    }
    if (BaseObject* fold = get_retobject(fold_plain, rec->children)) fold->InsertUnderLast(root);
  }
  return root;
}

BaseObject* get_retobject(LONG mode, Hbg0_rec* head) {
  if (mode != fold_plain || !head) return nullptr;
  BaseObject* root = nullptr;
  for (Hbg0_rec* rec = head; rec; rec = rec->next) {
    if (rec->obj) {
      if (root) {
        rec->obj->InsertUnderLast(root);
      } else {
        root = rec->obj;
      }
    }
    BaseObject* fold = get_retobject(mode, rec->children);
    if (fold && root) fold->InsertUnderLast(root);
    if (fold && !root) root = fold;
  }
  return root;
}

void erase_bg0_rec_ret_spline(Hbg0_rec*& head, LONG mode) {
  if (!head) return;
  if (mode != erase_nested_list) {
    if (head->obj) {
      HobjectHierarchyDeb snapshot(head->obj);
      remove_object_hier(snapshot);
    }
    // Whatever a snapshot that ran out of memory left out is taken out here.
    detach_copies(head);
  }
  while (head) {
    Hbg0_rec* next = head->next;
    erase_bg0_rec_ret_spline(head->children, erase_nested_list);
    SplineObject::Free(head->obj);
    delete head;
    head = next;
  }
}

void erase_botmp(BaseObject*& first, LONG) {
  while (first) {
    BaseObject* next = first->GetNext();
    BaseObject* child = first->GetDown();
    erase_botmp(child, 0);
    BaseObject::Free(first);
    first = next;
  }
}

// The order of the removals does not matter: only the links are undone.
void remove_object_hier(HobjectHierarchyDeb& snapshot) {
  for (HobjectHierarchyDeb* at = &snapshot; at; at = at->next) {
    if (at->down) remove_object_hier(*at->down);
    if (at->object) at->object->Remove();
  }
}
