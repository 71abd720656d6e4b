// The evaluation core of one grid pass: the grid, the U spline, the V spline,
// and the result the builder's UV mode and split switches ask for, moved into
// the generator's space. work.result_code tells what was delivered; -1 means
// the pass has no result and the core answers an empty null object.
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"

#include "object/framework/gravitation.h"
#include "object/splines/ops/gravitation_callerkeys.h"
#include "object/framework/grid/gravitation_gridpieces.h"
#include "object/framework/grid/gravitation_griduvsplines.h"
#include "object/splines/ops/gravitation_splineassembly.h"

namespace {

// The arguments the core hands to its steps; the steps do not read them.
constexpr LONG grid_step_tag = 287453969;
constexpr LONG u_step_tag = 30010;

// Segment records carry their closed flags over to the combined spline.
constexpr LONG combine_keep_closed_flags = 2;

// No result: the intermediate splines go, whatever the builder marked, and
// the pass answers an empty null object (null when even that cannot be made).
BaseObject* no_result(Hrun_evaluateparms& work) {
  SplineObject::Free(work.spliref[0].spline);
  SplineObject::Free(work.spliref[1].spline);
  return BaseObject::Alloc(HOST_OBJECT_NULL);
}

// Delivers a result: into the generator's space when asked, with its code.
class Delivery {
 public:
  Delivery(Gravitation_& grid, Hrun_evaluateparms& work) : grid_(grid), work_(work) {}

  BaseObject* deliver(BaseObject* result, LONG output_matrix_tag, LONG result_code) {
    if (work_.apply_output_matrix) {
      grid_.Obvious_GetVirtualObjects_A_II_handle_outputmatrix(result, 0, 0, output_matrix_tag, work_);
    }
    work_.result_code = result_code;
    return result;
  }
  // A null object holding the pieces, in order, named after their group.
  BaseObject* deliver_pieces(const char* name, Hgrid_pieces& first, const char* first_prefix, Hgrid_pieces* second,
                             const char* second_prefix, LONG output_matrix_tag, LONG result_code) {
    BaseObject* list = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (!list) return no_result(work_);
    if (name) list->SetName(name);
    first.hand_to(list, first_prefix);
    if (second) second->hand_to(list, second_prefix);
    return deliver(list, output_matrix_tag, result_code);
  }
  BaseObject* deliver_spline(SplineObject* spline, LONG output_matrix_tag, LONG result_code) {
    work_.keep_alive(spline);
    return deliver(spline, output_matrix_tag, result_code);
  }

 private:
  Gravitation_& grid_;
  Hrun_evaluateparms& work_;
};

// UV mode 1: the U spline, or its segments under "ListB_neu". A split that
// does not give every segment delivers the U spline itself.
BaseObject* deliver_u(Delivery& out, SplineObject* u, Hrun_evaluateparms& work) {
  if (work.split_u) {
    Hgrid_pieces pieces;
    if (pieces.split(u, caller_key_grid_pieces_third) && pieces.count() > 0 && pieces.finish_each()) {
      return out.deliver_pieces("ListB_neu", pieces, "U_", nullptr, nullptr, output_matrix_tag_u_segments,
                                grid_result_u_spline);
    }
  }
  return out.deliver_spline(u, output_matrix_tag_u_spline, grid_result_u_spline);
}

// UV mode 2: the V spline, or its segments under a null object.
BaseObject* deliver_v(Delivery& out, SplineObject* v, Hrun_evaluateparms& work) {
  if (work.split_v) {
    Hgrid_pieces pieces;
    if (pieces.split(v, caller_key_grid_pieces_fourth) && pieces.count() > 0) {
      return out.deliver_pieces(nullptr, pieces, "V_", nullptr, nullptr, output_matrix_tag_v_segments,
                                grid_result_v_segments);
    }
  }
  return out.deliver_spline(v, output_matrix_tag_v_spline, grid_result_v_spline);
}

// UV mode 3: one spline of the U spline's segments followed by the V
// spline's, or all U segments and then all V segments under "ListB_neu".
BaseObject* deliver_uv(Delivery& out, SplineObject* u, SplineObject* v, Hrun_evaluateparms& work) {
  if (!work.split_uv) {
    SplineObject* combined =
        combine_segmented_splines(u, v, work.combined_spline_type, caller_key_grid_combine, combine_keep_closed_flags);
    if (!combined || !combined->SetDefaultCoeff()) {
      SplineObject::Free(combined);
      return no_result(work);
    }
    combined->Message(MSG_UPDATE, nullptr);
    return out.deliver(combined, output_matrix_tag_combined, grid_result_combined);
  }
  Hgrid_pieces u_pieces;
  Hgrid_pieces v_pieces;
  if (!u_pieces.split(u, caller_key_grid_pieces_first) || !v_pieces.split(v, caller_key_grid_pieces_second) ||
      u_pieces.count() + v_pieces.count() == 0) {
    return no_result(work);
  }
  return out.deliver_pieces("ListB_neu", u_pieces, "U_", &v_pieces, "V_", output_matrix_tag_uv_segments,
                            grid_result_uv_segments);
}

// UV modes 2 and 3 work through a handle that owns the U spline from here on:
// its last release frees it, so the record no longer refers to it.
BaseObject* deliver_v_or_uv(Delivery& out, SplineObject* u, Hrun_evaluateparms& work) {
  TSplineObjectHandler u_handle;
  u_handle.set_spline(u, 0, 0);
  if (!u_handle.IsBound()) return no_result(work);
  u_handle.set_owner(owner_level_pool, 0, 0);
  work.spliref[0].spline = nullptr;
  // Declared after the handle: the U segments go before the U spline.
  Tmyobjlist u_segments;
  SplineObject* v = grid_build_v_spline(u_handle, u_segments, work);
  if (!v) return no_result(work);
  return work.uv_mode == 2 ? deliver_v(out, v, work) : deliver_uv(out, u, v, work);
}

}  // namespace

BaseObject* Gravitation_::Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(BaseObject* op,
                                                                                         HierarchyHelp* hh, LONG,
                                                                                         void*, LONG,
                                                                                         Hrun_evaluateparms& work) {
  if (!Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(op, hh, grid_step_tag, 0, &work.grid, work)) {
    return BaseObject::Alloc(HOST_OBJECT_NULL);
  }
  // The U spline reads the sample points alone: the inputs, the lists and the
  // parameters go before it is made, and the points once it holds them,
  // before the output is cut from it. A pass never holds the grid step's
  // work beside the splines made from it.
  work.release_grid_inputs();
  SplineObject* u = Obvious_GetVirtualObjects_A_II_build_segmented_U_splines(op, hh, u_step_tag, 0, &work.grid, work);
  work.release_grid_step();
  // With V closed the last U segment goes: closed inputs repeat their start
  // there, open ones their end (the grid step samples them so), and the V
  // closing joins the ends.
  const Bool drop_repeated_row = work.v_closed_a;
  if (!u || !grid_finish_spline(u, work.u_closed_a, caller_key_grid_close_first, drop_repeated_row)) {
    return no_result(work);
  }
  Delivery out(*this, work);
  switch (work.uv_mode) {
    case 1:
      return deliver_u(out, u, work);
    case 2:
    case 3:
      return deliver_v_or_uv(out, u, work);
    default:
      // Any other mode hands back the U spline as it is.
      work.keep_alive(u);
      return u;
  }
}
