/*
 * Binds a pool handle to a spline that stands for a source object and records the world matrix
 * that places it. The fetch first tries the source's real spline, either cloned or as it is, and
 * lets apply_takeover_mode set the deletable mark and owner level from the mode. When there is no
 * real spline, or its clone fails, it bakes the source's current state through
 * do_MCOMMAND_CURRENTSTATETOOBJECT and take_baked_spline, and the pool owns the result. Handles
 * are written only after binding succeeds, so a FALSE leaves the caller's handle as it was.
 */
#include "object/splines/ops/gravitation_splinefetch.h"

#include "hostsdk/hs_modeling.h"
#include "hostsdk/hs_plugin.h"

#include "object/splines/pool/gravitation_instances.h"
#include "object/splines/pool/gravitation_splinehandler.h"
#include "my_standards/scene/susi0_modeling.h"

namespace {

bool is_host_spline(const BaseObject* op) {
  return op && (op->GetInfo() & OBJECT_ISSPLINE) && op->GetType() == HOST_OBJECT_SPLINE;
}

// The real spline belongs to someone else than a caller who gives the source
// up: it is a generator's contour, or the source sits in a document or tree.
bool spline_belongs_elsewhere(const BaseObject* source, const SplineObject* real) {
  return real != source || source->GetDocument() || source->GetUp() || source->GetPred() || source->GetNext();
}

// Modes 3 and 4 leave the deletable mark alone, mode 1 sets it and any other mode clears it. Take
// mode 3 with no clone on a source whose real spline is itself and that has no document, parent or
// siblings: it gets the pool level. The same source inside a document gets the document level.
// Modes 0 and 1 on an uncloned spline set no level.
void apply_takeover_mode(TSplineObjectHandler& bound, LONG mode, bool cloned, bool belongs_elsewhere) {
  if (mode == FETCH_MODE_DELETABLE) bound.set_docspline_deletable_TRUE(0);
  if (mode != FETCH_MODE_DELETABLE && mode != FETCH_MODE_HANDOVER && mode != FETCH_MODE_DOCUMENT) {
    bound.set_docspline_deletable_FALSE(0);
  }
  // A clone belongs to nobody but the pool, whatever the mode.
  if (cloned) {
    bound.set_owner(owner_level_pool, 0, 0);
  } else if (mode == FETCH_MODE_DOCUMENT || (mode == FETCH_MODE_HANDOVER && belongs_elsewhere)) {
    bound.set_owner(owner_level_document, 0, 0);
  } else if (mode == FETCH_MODE_HANDOVER) {
    bound.set_owner(owner_level_pool, 0, 0);
  }
}

enum class RealSplineBind { kBound, kNoClone, kNoPoolMemory };

// A failed clone answers kNoClone, which lets the caller fall back to baking. A failed pool bind
// answers kNoPoolMemory, which ends the fetch.
RealSplineBind bind_real_spline(BaseObject* source, SplineObject* real, TSplineObjectHandler& handle, LONG mode,
                                bool clone) {
  SplineObject* spline = clone ? static_cast<SplineObject*>(real->GetClone(COPYFLAGS_0, nullptr)) : real;
  if (!spline) return RealSplineBind::kNoClone;
  TSplineObjectHandler bound;
  bound.set_spline(spline, 0, 0);
  if (!bound.IsBound()) {
    if (clone) SplineObject::Free(spline);
    return RealSplineBind::kNoPoolMemory;
  }
  // The matrix comes from the source even when the real spline is a generator's contour.
  bound.captured_matrix = source->GetMg();
  bound.matrix_flag = TRUE;
  // Ownership is judged on the real spline, not the clone, though a clone takes the pool level
  // anyway.
  apply_takeover_mode(bound, mode, clone, spline_belongs_elsewhere(source, real));
  handle = bound;
  return RealSplineBind::kBound;
}

}  // namespace

Bool neu_do_check_and_get_realspline_plus_matrix(BaseObject* source, TSplineObjectHandler& handle,
                                                 BaseObject* asking, LONG mode, Ehelp_parm_cg clone) {
  if (!source) return FALSE;
  if (SplineObject* real = source->GetRealSpline()) {
    const RealSplineBind outcome = bind_real_spline(source, real, handle, mode, clone == ehelp_cg_clone);
    if (outcome == RealSplineBind::kBound) return TRUE;
    if (outcome == RealSplineBind::kNoPoolMemory) return FALSE;
  }
  // Only instances are checked, and before anything is baked, so a true answer ends the fetch with
  // FALSE and no modeling command run.
  if (source->IsInstanceOf(HOST_OBJECT_INSTANCE) && check_instance_zyklisch(source, asking, nullptr)) return FALSE;
  // Baking into a temporary keeps the handle unchanged when the bake fails; a baked spline goes to
  // the pool whatever the mode.
  TSplineObjectHandler temporary;
  if (!neu_call_SendModelingCommand(source, temporary)) return FALSE;
  handle = temporary;
  handle.set_owner(owner_level_pool, 0, 0);
  return TRUE;
}

Bool neu_check_and_get_realspline_plus_matrix(BaseObject* source, TSplineObjectHandler& handle, BaseObject* asking,
                                              LONG mode, Ehelp_parm_cg clone) {
  if (!source) return FALSE;
  return neu_do_check_and_get_realspline_plus_matrix(source, handle, asking, mode, clone);
}

Bool neu_check_and_get_realspline_plus_matrix_II(BaseObject* source, TSplineObjectHandler& handle,
                                                 BaseObject* asking, LONG mode) {
  if (!source || source->GetType() == HOST_OBJECT_NULL) return FALSE;
  return neu_do_check_and_get_realspline_plus_matrix(source, handle, asking, mode, ehelp_cg_real_spline);
}

SplineObject* take_baked_spline(BaseObject* baked, LMatrix* placement) {
  if (!baked) return nullptr;
  // Placement starts as the identity, which is what a baked object that is itself a spline keeps.
  if (placement) *placement = LMatrix();
  BaseObject* child = baked->GetDown();
  if (baked->GetType() == HOST_OBJECT_NULL && child && (child->GetInfo() & OBJECT_ISSPLINE)) {
    if (placement) *placement = child->GetMl();
    child->Remove();
    BaseObject::Free(baked);
    baked = child;
  }
  if (is_host_spline(baked)) return static_cast<SplineObject*>(baked);
  // This is reached for anything that is not a host spline, including a null whose first child is
  // no spline and a spline child of another type.
  BaseObject::Free(baked);
  return nullptr;
}

Bool neu_call_SendModelingCommand(BaseObject* source, TSplineObjectHandler& handle) {
  if (!source) return FALSE;
  BaseObject* baked = nullptr;
  if (!do_MCOMMAND_CURRENTSTATETOOBJECT(source, baked, nullptr, CURRENTSTATE_DOC_OF_SOURCE)) return FALSE;
  LMatrix placement;
  SplineObject* spline = take_baked_spline(baked, &placement);
  if (!spline) return FALSE;
  TSplineObjectHandler bound;
  bound.set_spline(spline, 0, 0);
  // The pool did not take the spline, so nothing else holds it and it is freed here.
  if (!bound.IsBound()) {
    SplineObject::Free(spline);
    return FALSE;
  }
  bound.set_owner(owner_level_pool, 0, 0);
  // An instance's spline sits where the instance is, like the instance's own
  // output; a spline baked inside a null keeps its place under that null.
  bound.captured_matrix = source->GetMg() * placement;
  bound.matrix_flag = TRUE;
  handle = bound;
  return TRUE;
}

Bool replace_old_SendModelingCommand(LONG command, replace_old_ModelingCommandData& request) {
  request.result = run_modeling_command(command, request.doc, request.op, request.bc, request.mode, request.flags);
  return request.result ? TRUE : FALSE;
}

Bool do_MCOMMAND_CURRENTSTATETOOBJECT(BaseObject* source, BaseObject*& result, void* document, LONG documentChoice) {
  // Cleared first so every FALSE answer leaves result null.
  result = nullptr;
  if (!source) return FALSE;
  BaseContainer settings;
  replace_old_ModelingCommandData request;
  // Any documentChoice other than these two leaves doc null; the empty settings container lives
  // only for the call.
  if (documentChoice == CURRENTSTATE_DOC_OF_SOURCE) request.doc = source->GetDocument();
  if (documentChoice == CURRENTSTATE_DOC_GIVEN) request.doc = static_cast<BaseDocument*>(document);
  request.op = source;
  request.bc = &settings;
  const Bool ok = replace_old_SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, request);
  result = request.result;
  return ok;
}

Bool neu_check_and_get_realspline_plus_matrix_fromHandler(TSplineObjectHandler& source, TSplineObjectHandler& target,
                                                          LONG unused) {
  if (!source.IsBound()) return FALSE;
  return neu_do_check_and_get_realspline_plus_matrix_fromHandler(source, target, unused);
}

Bool neu_do_check_and_get_realspline_plus_matrix_fromHandler(TSplineObjectHandler& source,
                                                             TSplineObjectHandler& target, LONG) {
  if (&source != &target) target = source;
  return TRUE;
}

GeListNode* splineconvert2real(SplineObject* spline) {
  if (!spline) return nullptr;
  BaseObject* baked = nullptr;
  if (!do_MCOMMAND_CURRENTSTATETOOBJECT(spline, baked, nullptr, CURRENTSTATE_DOC_OF_SOURCE)) return nullptr;
  // baked is non-null here, since the command wrapper answers TRUE only with a result object.
  if (!(baked->GetInfo() & OBJECT_ISSPLINE)) {
    BaseObject::Free(baked);
    return nullptr;
  }
  baked->SetMg(spline->GetMg());
  return baked;
}
