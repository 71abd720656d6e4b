// The helix evaluation: the choice of road, the segment road with its merge,
// the per-sample steps and the treatment of the inputs.
#include <cmath>

#include "hostsdk/hs_message.h"
#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "my_standards/scene/susi0_emptyresult.h"
#include "my_standards/scene/susi0_tree.h"
#include "object/generators/helix/Hel_X.h"
#include "object/generators/helix/Hel_X_path.h"
#include "object/splines/sampling/gravitation_frametransport.h"

namespace {

// Frees every kept segment spline.
void free_kept(T_auto_bDelete_array<SplineObject*>& kept, LONG count) {
  for (LONG k = 0; k < count; ++k) SplineObject::Free(kept.data[k]);
}

// One spline of the kept segments, those with points each as one open
// segment, the kept splines freed; null (everything freed) when the result
// cannot be made or would hold more points than a spline holds (a limit the
// host is told the build gave up on). The segment table always matches the
// points.
SplineObject* join_kept(T_auto_bDelete_array<SplineObject*>& kept, LONG count) {
  // Summed as LLONG so the check below sees the true total; two segments of 1.5e9 points give 3e9,
  // past 2147483647.
  LLONG total = 0;
  LONG segments = 0;
  for (LONG k = 0; k < count; ++k) {
    const LONG points = kept.data[k]->GetPointCount();
    total += points;
    // Kept splines without points get no segment record.
    segments += points > 0 ? 1 : 0;
  }
  if (total > MAXLONGl) {
    GeBuildPassedLimit(String("its point count would pass 2147483647"));
    free_kept(kept, count);
    return nullptr;
  }
  // Either failure below frees the result and every kept spline, so the caller owns nothing
  // afterwards.
  SplineObject* result = SplineObject::Alloc(0, SPLINETYPE_LINEAR);
  if (!result || !result->ResizeObject(static_cast<LONG>(total), segments)) {
    SplineObject::Free(result);
    free_kept(kept, count);
    return nullptr;
  }
  LVector* points = result->GetPointW();
  Segment* records = result->GetSegmentW();
  LONG at = 0;
  LONG segment = 0;
  for (LONG k = 0; k < count; ++k) {
    const LONG n = kept.data[k]->GetPointCount();
    if (n > 0) {
      // Each record is an open segment of n points, in the order the points are copied; kept
      // counts 3, 0, 4 give records {3} and {4} with points 0..2 and 3..6.
      records[segment++] = Segment{n, FALSE};
      std::copy_n(kept.data[k]->GetPointR(), n, points + at);
      at += n;
    }
    // Every kept spline is freed here, empty ones included, so the array holds no live spline
    // after the join.
    SplineObject::Free(kept.data[k]);
  }
  return result;
}

}  // namespace

Tmyobjlist* Thelix_path_pieces::piece(LONG index) {
  // Out-of-range indices return null and leave the cursor where it was.
  if (index < 0 || index >= count) return nullptr;
  // The cursor only moves forward, so a request behind it, or with no cursor yet, restarts from
  // the first spline entry.
  if (!cursor_ || index < cursor_index_) {
    cursor_ = list.find_objnum(HOST_OBJECT_SPLINE, 0, 0);
    cursor_index_ = 0;
  }
  while (cursor_ && cursor_index_ < index) {
    // Each step goes to the next spline entry after the current node; a list that ends early
    // leaves the cursor null, and the next call restarts.
    cursor_ = cursor_->next ? cursor_->next->find_objnum(HOST_OBJECT_SPLINE, 0, 0) : nullptr;
    ++cursor_index_;
  }
  return cursor_;
}

// Reads the settings, then picks the road. A second child after the path selects the rail road;
// otherwise the segments are merged. No path, or gruen_kreuz returning false, gives an empty
// spline.
SplineObject* Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_2(BaseObject* op, BaseDocument*, Real, BaseThread*) {
  Hel_X_EXPeriment_process_user_settings(op);
  BaseObject* path = find_down(op, 1);
  if (!path || !gruen_kreuz(op)) return empty_spline_object();
  BaseObject* rail = find_next(path, 1);
  return rail ? rail_road(op, path, rail) : merge_segments(op, path);
}

SplineObject* Hel_X_EXPeriment::merge_segments(BaseObject* op, BaseObject* path) {
  // Must follow the settings read in the caller: blend() mixes from the base values that
  // process_user_settings has just set.
  apply_sound_variation(op);
  Hel_X_EXPeriment_process_user_settings_after_T_two();
  Thelix_path_pieces pieces;
  if (!split_helix_path(op, path, pieces)) return empty_spline_object();
  H_HXE_segment_request request;
  // Status 0 plus the shared pieces make the builder skip its own fetch; segment_index stays -1,
  // so the first call builds piece 0 and reports the count.
  request.status = 0;
  request.pieces = &pieces;
  SplineObject* first = Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(op, nullptr, 0, nullptr, request);
  SplineObject* result = first;
  // With one piece or none, the first spline is returned as built; place_in_generator has already
  // updated it.
  const LONG wanted = request.segment_count;
  T_auto_bDelete_array<SplineObject*> kept;
  if (first && wanted > 1) {
    result = nullptr;
    // On a failed allocation, first is freed and the result stays null.
    if (kept.alloc(wanted)) {
      kept.data[0] = first;
      LONG count = 1;
      // Piece 0 came from the first call, so the loop starts at index 1.
      request.call_number = 2;
      request.segment_index = 1;
      // A segment that cannot be built fails the merge: the segments before
      // it would pass for the whole helix.
      bool built = true;
      while (built && count < wanted) {
        SplineObject* next = Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(op, nullptr, 0, nullptr, request);
        built = next != nullptr;
        if (built) kept.data[count++] = next;
        ++request.call_number;
        ++request.segment_index;
      }
      if (built) {
        // join_kept frees every kept spline whether or not it succeeds.
        result = join_kept(kept, count);
      } else {
        free_kept(kept, count);
      }
    } else {
      SplineObject::Free(first);
    }
    if (result) {
      // The joined spline is new, so it updates itself here as place_in_generator does for a
      // single segment.
      result->Message(MSG_UPDATE);
      result->SetDefaultCoeff();
    }
  }
  // The builder skips this when it is given shared pieces, so inputs are handled once per merge.
  handle_inputs(op, path, nullptr);
  return result;
}

SplineObject* Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_segmentedspline_no_rail(BaseObject* op, BaseDocument*,
                                                                                   Real, BaseThread*,
                                                                                   H_HXE_segment_request& request) {
  BaseObject* path = find_down(op, 1);
  Thelix_path_pieces own;
  Thelix_path_pieces* pieces = request.pieces;
  // Without shared pieces, the call stands alone.
  if (!pieces) {
    // On its own the builder does what the merge does once per evaluation.
    Hel_X_EXPeriment_process_user_settings(op);
    apply_sound_variation(op);
    Hel_X_EXPeriment_process_user_settings_after_T_two();
    if (!path) return empty_spline_object();
    request.status = 0;
    if (!split_helix_path(op, path, own)) {
      // -2 tells the caller that the path yields no spline.
      request.status = -2;
      return empty_spline_object();
    }
    pieces = &own;
  }
  LONG index = request.segment_index;
  if (index == -1) {
    // The first call records the piece count in both fields and builds piece 0.
    request.first_count = request.segment_count = pieces->count;
    index = 0;
  }
  // An index past the pieces yields an empty spline, not null. The merge then counts it as built,
  // and join_kept gives it no segment.
  SplineObject* result = pieces->piece(index) ? build_segment(op, path, *pieces, index) : empty_spline_object();
  // Only a standalone call touches the inputs; the merge does so itself.
  if (!request.pieces) handle_inputs(op, path, nullptr);
  return result;
}

SplineObject* Hel_X_EXPeriment::build_segment(BaseObject* op, BaseObject* path, Thelix_path_pieces& pieces,
                                              LONG index) {
  // The caller has already found this piece, so the cursor is at index and no walk is needed.
  Tmyobjlist* node = pieces.piece(index);
  H_HXE_gcscall_parm parm;
  // A negative result from create_fill_locsyshelp_arr counts as failure, like a false
  // fill_sample_record.
  if (!fill_sample_record(op, parm, node, node->handle.closed_word != 0 ? 1 : 0) ||
      create_fill_locsyshelp_arr(op, parm, parm.closed) < 0) {
    return nullptr;
  }
  SplineObject* result = SplineObject::Alloc(parm.count, SPLINETYPE_LINEAR);
  if (!result) return nullptr;
  // Order matters: step0 fills points and tangents, step1 builds the frames from those tangents,
  // and step2 reads points and frames.
  Hel_X_EXPeriment_GetContour_singlecall_step0_C(op, nullptr, 0, nullptr, parm);
  Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(op, nullptr, 0, nullptr, parm);
  Hel_X_EXPeriment_GetContour_singlecall_step2_C(op, nullptr, 0, nullptr, parm);
  place_in_generator(op, path, parm, result);
  return result;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step0_C(BaseObject*, BaseDocument*, Real,
                                                                      BaseThread*, H_HXE_gcscall_parm& parm) {
  if (!parm.node || parm.count < 1) return 0;
  TSplineObjectHandler& piece = parm.node->handle;
  // The fractions rise along the piece: the host's walk along its arc-length
  // table answers each point without a search of its own.
  SplineLengthWalk walk;
  // If the walk cannot start, each point is evaluated directly on the piece.
  const bool walking = piece.StartLengthWalk(walk) != FALSE;
  for (LONG i = 0; i < parm.count; ++i) {
    const Real u = parm.percent.data[i];
    parm.points.data[i] = walking ? walk.PointAt(u) : piece.InfoEvalSplinePointUTN(u, 1);
    LVector tangent;
    piece.InfoEvalSplineTangentDirectionUTN(u, &tangent, 0);
    parm.tangent.data[i] = !tangent;
  }
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step1_C_var2(BaseObject*, BaseDocument*, Real,
                                                                           BaseThread*, H_HXE_gcscall_parm& parm) {
  if (parm.count < 1) return 0;
  // Here the phase goes to the frame transport, not into the angle as on the rail road.
  transport_frames_along_path(parm.count, parm.tangent.data, parm.first_axis.data, parm.second_axis.data,
                              phase.current);
  return 0;
}

LONG Hel_X_EXPeriment::Hel_X_EXPeriment_GetContour_singlecall_step2_C(BaseObject*, BaseDocument*, Real,
                                                                      BaseThread*, H_HXE_gcscall_parm& parm) {
  for (LONG i = 0; i < parm.count; ++i) {
    const Real r = parm.radius.data[i];
    const Real a = parm.angle.data[i];
    // With r = 10, a = 0 gives P + 10 U and a = pi/2 gives P + 10 W.
    parm.out.data[i] = parm.points.data[i] + parm.first_axis.data[i] * (r * std::cos(a)) +
                       parm.second_axis.data[i] * (r * std::sin(a));
  }
  return 0;
}

void Hel_X_EXPeriment::handle_inputs(BaseObject* op, BaseObject* path, BaseObject* rail) {
  BaseObject* inputs[] = {path, rail};
  // Shown inputs stay visible, and no dependence list is built.
  if (show_inputs) {
    for (BaseObject* input : inputs) {
      if (!input) continue;
      input->SetEditorMode(MODE_ON);
      input->SetRenderMode(MODE_ON);
    }
    return;
  }
  // The dependence list is rebuilt each evaluation from path and, when present, rail; then those
  // inputs are hidden in editor and render.
  op->NewDependenceList();
  for (BaseObject* input : inputs) {
    if (input) op->AddDependence(nullptr, input);
  }
  op->TouchDependenceList();
  for (BaseObject* input : inputs) {
    if (!input) continue;
    input->SetEditorMode(MODE_OFF);
    input->SetRenderMode(MODE_OFF);
  }
}
