// Result assembly: the result spline with the coarse trunk and every branch
// copy written in place; and the list form, the copies as small splines
// folded into a hierarchy that places them, with the teardown of both.
#include "object/generators/branch/branch_assembly.h"

#include <climits>
#include <cmath>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "object/splines/ops/gravitation_splineruns.h"
#include "object/splines/ops/gravitation_splinetransform.h"
#include "object/generators/branch/brancher.h"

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

// The copies a leaf gets: its tag's, with an angle each; none for a leaf that
// was not placed or whose class builds none.
LONG copies_of(const Hobj_and_info& leaf) {
  if (leaf.segment_index < 0 || leaf.tag.copies <= 0 || !builds_copies(leaf.leaf_class)) return 0;
  return leaf.tag.copies < leaf.copy_angle_count() ? leaf.tag.copies : leaf.copy_angle_count();
}

// The copy's points at out: the leaf's samples carried by the copy's matrix
// from the leaf object's own space.
void write_copy_points(const Hparmfor_HIC_spline_with_active_tag_A& p, LVector* out) {
  const LMatrix m = p.copy_matrix * p.object_inverse;
  const LVector* in = p.samples->points.data;
  for (LONG k = 0; k < p.samples->points.count; ++k) out[k] = m * in[k];
}

// The copy's spline: N points over the whole leaf, or N per leaf segment.
SplineObject* copy_spline(const Hobj_and_info& leaf, const Hparmfor_HIC_spline_with_active_tag_A& p) {
  const LONG n = p.point_count;
  if (leaf.leaf_segment_count < 1) {
    SplineObject* spline = SplineObject::Alloc(n, SPLINETYPE_LINEAR);
    if (spline) write_copy_points(p, spline->GetPointW());
    return spline;
  }
  const LONG segments = p.samples->runs;
  SplineObject* spline = SplineObject::Alloc(segments * n, SPLINETYPE_LINEAR);
  if (!spline || !spline->ResizeObject(segments * n, segments)) {
    SplineObject::Free(spline);
    return nullptr;
  }
  write_copy_points(p, spline->GetPointW());
  for (LONG s = 0; s < segments; ++s) spline->GetSegmentW()[s] = Segment{n, FALSE};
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

// Calls visit(leaf) for every copy of every placed leaf, in leaf and copy
// order, with p set up for that copy: the leaf's samples read once per
// distinct leaf, the leaf object's inverse and the copy's matrix. 0; -1 when
// a leaf's segments cannot all be read or visit answers false, and then
// nothing further is visited.
template <typename Visit>
LONG each_copy(SimEX_parmrec_I& record, Hparmfor_HIC_spline_with_active_tag_A& p, Visit visit) {
  Tleaf_sampler sampler;
  if (!sampler.reserve(record.candidate_count)) return -1;
  LONG result = 0;
  for (LONG i = 0; i < record.leaf_count && result == 0; ++i) {
    Hobj_and_info& leaf = record.leaves.data[i];
    const LONG n = copies_of(leaf);
    if (n == 0) continue;
    p.samples = sampler.samples_of(record.leaves.data, i, p.point_count);
    if (!p.samples) return -1;
    const bool own_space = leaf.leaf_class != LEAF_NESTED && leaf.leaf_object;
    p.object_inverse = own_space ? inverse_or_identity(leaf.leaf_object->GetMg()) : LMatrix();
    p.leaf_index = i;
    for (LONG j = 0; j < n && result == 0; ++j) {
      p.copy_matrix = copy_matrix(leaf.adjust_matrix, leaf.copy_radii.data[j], leaf.copy_angles.data[j]);
      p.copy_index = j;
      if (!visit(leaf)) result = -1;
    }
    p.samples = nullptr;
  }
  return result;
}

// Where the fold of the list form and its gathering into one spline put
// every point: the matrices that the coarse trunk, the copies' root below it
// and each copy below that carry there, in the same steps, so that the
// result written directly comes out alike.
class Tfold_frames {
 public:
  Tfold_frames(const LMatrix& to_generator, const LMatrix& trunk_frame, bool with_trunk)
      : with_trunk_(with_trunk),
        trunk_(!LMatrix() * to_generator),
        root_(!(with_trunk ? trunk_ : LMatrix()) * (to_generator * trunk_frame)) {}
  const LMatrix& trunk() const { return trunk_; }
  // A copy set to its attachment frame below the root.
  LMatrix copy(const LMatrix& frame) const {
    const LMatrix own = !LMatrix() * frame;
    return with_trunk_ ? trunk_ * (root_ * own) : root_ * own;
  }

 private:
  bool with_trunk_;
  LMatrix trunk_;
  LMatrix root_;
};

// The result's points and segment records, handed out in order.
class Tresult_cursor {
 public:
  explicit Tresult_cursor(SplineObject* result)
      : points_(result->GetPointW()), records_(result->GetSegmentW()), point_room_(result->GetPointCount()),
        record_room_(result->GetSegmentCount()) {}
  // Room for one run of `count` points closed as given: its first point, or
  // null when the result has none left.
  LVector* take_run(LONG count, Bool closed) {
    if (next_record_ >= record_room_ || count > point_room_ - next_point_) return nullptr;
    records_[next_record_++] = Segment{count, closed};
    LVector* first = points_ + next_point_;
    next_point_ += count;
    return first;
  }
  bool full() const { return next_point_ == point_room_ && next_record_ == record_room_; }

 private:
  LVector* points_;
  Segment* records_;
  LONG point_room_;
  LONG record_room_;
  LONG next_point_ = 0;
  LONG next_record_ = 0;
};

// The runs of the coarse trunk that the result takes; none of a trunk without
// points or whose records do not fit them.
bool trunk_contributes(const SplineObject* trunk) {
  return trunk && trunk->GetPointCount() >= 1 && Tspline_runs(trunk).valid();
}

// Points and segments of the result: the trunk's runs that hold points, and
// N points per leaf segment (or per leaf without segments) of every copy.
bool count_result(const SimEX_parmrec_I& record, const SplineObject* trunk, LONG n, LONG& points,
                  LONG& segments) {
  LLONG p = 0;
  LLONG s = 0;
  if (trunk_contributes(trunk)) {
    p += trunk->GetPointCount();
    for (const Tspline_run& run : Tspline_runs(trunk)) s += run.count != 0 ? 1 : 0;
  }
  for (LONG i = 0; i < record.leaf_count; ++i) {
    const Hobj_and_info& leaf = record.leaves.data[i];
    const LONG runs_per_copy = leaf.leaf_segment_count >= 1 ? leaf.leaf_segment_count : 1;
    const LLONG runs = static_cast<LLONG>(copies_of(leaf)) * runs_per_copy;
    s += runs;
    p += runs * n;
  }
  // A result past the host's counts is no output that is simply empty: the
  // host is told which count the build gave up on.
  if (p > INT_MAX || s > INT_MAX) {
    GeBuildPassedLimit(String(p > INT_MAX ? "its point count would pass 2147483647"
                                          : "its segment count would pass 2147483647"));
    return false;
  }
  points = static_cast<LONG>(p);
  segments = static_cast<LONG>(s);
  return true;
}

void write_trunk(const SplineObject* trunk, const Tfold_frames& frames, Tresult_cursor& cursor) {
  if (!trunk_contributes(trunk)) return;
  const LVector* in = trunk->GetPointR();
  for (const Tspline_run& run : Tspline_runs(trunk)) {
    if (run.count == 0) continue;
    LVector* out = cursor.take_run(run.count, run.closed);
    if (!out) return;
    for (LONG j = 0; j < run.count; ++j) out[j] = frames.trunk() * in[run.first + j];
  }
}

}  // namespace

// The copies go straight into the result, behind the coarse trunk: a copy of
// its own per branch would cost a host object each, and the most copies a tag
// allows are hundreds of thousands.
SplineObject* Simpbranch_EXPeriment::assemble_result(BaseObject* op, SimEX_parmrec_I& record) {
  SplineObject* trunk = with_trunk ? get_center_spline_bzw_create_it(1, 1, 1, record, 0) : nullptr;
  if (with_trunk && !trunk) return nullptr;
  const Tfold_frames frames(inverse_or_identity(op->GetMg()), record.trunk.GetMg(), with_trunk);
  Hparmfor_HIC_spline_with_active_tag_A p;
  LONG points = 0;
  LONG segments = 0;
  // Made empty and sized once: the host zeroes every array it makes. A
  // refusal is noted: a nested caller would otherwise leave this branch out.
  SplineObject* result = count_result(record, trunk, p.point_count, points, segments)
                             ? note_if_refused(SplineObject::Alloc(0, Long_to_SPLINETYPE(SPLINETYPE_LINEAR)))
                             : nullptr;
  bool whole = result && note_if_refused(result->ResizeObject(points, segments));
  if (whole) {
    Tresult_cursor cursor(result);
    write_trunk(trunk, frames, cursor);
    // Every copy of a leaf sits at the leaf's place: worked out once a leaf.
    LONG placed_leaf = -1;
    LMatrix place;
    const LONG written = each_copy(record, p, [&](Hobj_and_info& leaf) {
      const LONG runs = p.samples->runs;
      LVector* out = nullptr;
      for (LONG r = 0; r < runs; ++r) {
        LVector* run = cursor.take_run(p.point_count, FALSE);
        if (!run) return false;
        if (!out) out = run;
      }
      if (!out) return false;
      write_copy_points(p, out);
      if (placed_leaf != p.leaf_index) {
        place = frames.copy(placement_matrix(leaf));
        placed_leaf = p.leaf_index;
      }
      for (LONG k = 0; k < runs * p.point_count; ++k) out[k] = place * out[k];
      return true;
    });
    whole = written == 0 && cursor.full();
  }
  SplineObject::Free(trunk);
  if (!whole) {
    SplineObject::Free(result);
    return nullptr;
  }
  result->SetDefaultCoeff();
  return result;
}

LONG Simpbranch_EXPeriment::build_geometrie_0(BaseObject* op, LONG, SimEX_parmrec_I& record, Hbg0_rec*& head) {
  Hparmfor_HIC_spline_with_active_tag_A p;
  const LONG result = each_copy(record, p, [&](Hobj_and_info&) {
    return build_geometrie_0_handle_HIC_spline_with_active_tag(p, op, 0, record, head) == 1;
  });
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
