// The concatenation generator's whole evaluation: the first pairing over each
// segment of the first child, then every further child attached to every
// piece built so far, joined into the output.
#include <algorithm>

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/core/susi0_autoarray.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/generators/concat/gravitation_contourcall.h"
#include "object/generators/concat/addspli.h"
#include "object/generators/concat/addspli_pieces.h"
#include "object/splines/ops/gravitation_splineedit.h"
#include "object/splines/ops/gravitation_splinefetch.h"
#include "object/splines/ops/gravitation_splinesplit.h"
#include "object/splines/sampling/gravitation_rail.h"

namespace {

constexpr LONG switched_on = 1;

// The evaluation's handles; a slot outside the array is null, never written.
class Thandle_slots {
 public:
  Bool alloc(LONG size) { return slots_.alloc(size); }
  TSplineObjectHandler* slot(LONG index) {
    return index >= 0 && index < slots_.count ? &slots_.data[index] : nullptr;
  }

 private:
  T_auto_bDelete_array<TSplineObjectHandler> slots_;
};

// Binds the child's real spline into the slot and records the dependence.
bool bind_child(BaseObject* op, BaseObject* child, TSplineObjectHandler* slot, LONG mode) {
  if (!child || !slot || !neu_do_check_and_get_realspline_plus_matrix(child, *slot, op, mode, ehelp_cg_real_spline)) {
    return false;
  }
  op->AddDependence(nullptr, child);
  return true;
}

// The pieces so far as one spline bound to `stage` that goes with it, read
// in the world through the generator's matrix the way the first pairing
// placed them; FALSE when the host cannot make it.
bool bind_stage(const Tconcat_piece_store& store, const LMatrix& generator, TSplineObjectHandler& stage) {
  if (!store.join(stage)) return false;
  stage.set_owner(owner_level_pool, 0, TRUE);
  stage.captured_matrix = generator;
  stage.matrix_flag = TRUE;
  return true;
}

// The output: every piece its own segment; an empty spline without pieces.
SplineObject* join_output(const Tconcat_piece_store& store, Bool reverse) {
  TSplineObjectHandler joined;
  SplineObject* out = store.join(joined) ? joined.get_spline() : nullptr;
  // The join binds its result without claiming it: the release lets go.
  joined.delete_spline();
  if (!out) return SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  if (reverse) reverse_spline_points(out, 0);
  out->SetMg(LMatrix());
  return out;
}

// Attaches the child to every piece of `current`, adding to `fresh`, until
// the next pairing would pass the piece cap. Each piece passes through
// `piece_slot` in turn, cut from one spline of all of them. TRUE when the cap
// stopped it.
bool attach_child(AddSpli_EXPeriment& generator, BaseObject* op, BaseThread* bt,
                  HContour_II_help1& help, const Tconcat_piece_store& current,
                  TSplineObjectHandler& child, TSplineObjectHandler& piece_slot, LONG per_pairing,
                  Tconcat_piece_store& fresh) {
  TSplineObjectHandler stage;
  if (!bind_stage(current, op->GetMg(), stage)) return false;
  Tsegment_piece bases(stage);
  Tsegment_piece others(child);
  const LLONG room = std::min<LLONG>(static_cast<LLONG>(bases.count()) * (1 + others.count()), concat_piece_maximum);
  if (!fresh.reserve(room, generator.piece_point_count())) return false;
  help.pair = &piece_slot;
  help.other_segments = &others;
  help.pieces = &fresh;
  for (LONG index = 0; index < bases.count(); ++index) {
    if (fresh.count() + per_pairing > concat_piece_maximum) return true;
    help.base_piece = bases.load(index);
    if (!help.base_piece) continue;
    piece_slot = *help.base_piece;
    generator.ConcatSpline_GetContour_III_B(op, bt, &help);
  }
  return false;
}

}  // namespace

void help_compute_arraysizes_4_ConcatSpline_GetContour_III(BaseObject* op, LONG* size, LONG* second) {
  LONG children = 0;
  for (BaseObject* child = find_down(op, switched_on); child; child = find_next(child, switched_on)) ++children;
  if (size) *size = 2 * children + 2;
  if (second) *second = children;
}

SplineObject* AddSpli_EXPeriment::ConcatSpline_GetContour_III(BaseObject* op, BaseDocument*, Real, BaseThread* bt) {
  if (!op) return nullptr;
  LONG size = 10;
  LONG children = 0;
  help_compute_arraysizes_4_ConcatSpline_GetContour_III(op, &size, &children);
  Thandle_slots slots;
  if (!slots.alloc(size)) return nullptr;
  op->NewDependenceList();
  BaseObject* first = find_down(op, switched_on);
  BaseObject* second = first ? find_next(first, switched_on) : nullptr;
  if (!bind_child(op, first, slots.slot(0), FETCH_MODE_PLAIN) ||
      !bind_child(op, second, slots.slot(1), FETCH_MODE_PLAIN)) {
    return nullptr;
  }
  TSplineObjectHandler rail;
  if (rail_link) {
    // Without a spline the rail stays unbound, and the rail goal aims at the origin.
    neu_do_check_and_get_realspline_plus_matrix(rail_link, rail, op, FETCH_MODE_PLAIN, ehelp_cg_real_spline);
  }
  Tpath_rail_handler path_rail;
  HContour_II_help1 help;
  help.rail = &rail;
  help.goal = goal_link;
  help.path_rail = &path_rail;

  // The first pairing, once per segment of the first child.
  Tconcat_piece_store stores[2];
  Tconcat_piece_store* current = &stores[0];
  Tsegment_piece bases(*slots.slot(0));
  Tsegment_piece others(*slots.slot(1));
  if (!current->reserve(static_cast<LLONG>(bases.count()) * (1 + others.count()), piece_point_count())) {
    return nullptr;
  }
  help.pair = slots.slot(0);
  help.other_segments = &others;
  help.pieces = current;
  for (LONG index = 0; index < bases.count(); ++index) {
    help.base_piece = bases.load(index);
    if (!help.base_piece || !ConcatSpline_GetContour_III_B(op, bt, &help)) {
      if (index == 0) return nullptr;
      break;
    }
  }

  // Every further child is attached to every piece so far. The pieces stay in
  // the generator's coordinates and are placed in the world through its
  // matrix, the way the first pairing placed them.
  Tconcat_piece_store* returned = current;
  LONG k = 3;
  for (BaseObject* child = find_next(second, switched_on); child; child = find_next(child, switched_on), ++k) {
    Tconcat_piece_store* fresh = current == &stores[0] ? &stores[1] : &stores[0];
    fresh->clear();
    returned = fresh;
    TSplineObjectHandler* piece_slot = slots.slot(2 * k - 4);
    TSplineObjectHandler* child_slot = slots.slot(2 * k - 3);
    if (!piece_slot || !child_slot || !bind_child(op, child, child_slot, FETCH_MODE_DELETABLE)) break;
    // A pairing makes the base piece and one copy per segment of the child.
    const LONG per_pairing = 1 + child_slot->GetSegmentCount(TRUE);
    const bool capped = attach_child(*this, op, bt, help, *current, *child_slot, *piece_slot, per_pairing, *fresh);
    current->clear();
    current = fresh;
    if (capped) break;
  }
  op->TouchDependenceList();
  return join_output(*returned, reverse);
}
