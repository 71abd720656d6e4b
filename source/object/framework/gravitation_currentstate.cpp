/*
 * Turns a source object's current state into real geometry written into a target. The spline
 * variant and the first polygon variant clone the source, or its cache, and bake the clone with
 * the host's current-state-to-object command in bake_clone_into. The baked result is copied into
 * target when accepted, and the baked result and clone are then freed. The first polygon variant
 * copies an existing deform cache directly instead. Polygon2 runs the command on the source itself
 * and moves each resulting object under target.
 */
#include "object/framework/gravitation_currentstate.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_modeling.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_plugin.h"

#include "my_standards/scene/susi0_hostwrappers.h"
#include "my_standards/scene/susi0_modeling.h"

namespace {

constexpr LONG kWrapperSite = 0;

// Bakes `clone` in doc, copies the result into target (when it passes
// `accept`) and frees both.
template <typename Accept>
void bake_clone_into(BaseObject* clone, BaseDocument* doc, BaseObject* target, Accept accept) {
  // Target receives a copy, not ownership: the baked result is freed below whether or not it was
  // accepted.
  BaseObject* baked = run_modeling_command(MCOMMAND_CURRENTSTATETOOBJECT, doc, clone, nullptr);
  if (baked && target && accept(baked)) baked->CopyTo(target, CURRENTSTATE_COPY_FLAGS, nullptr);
  BaseObject::Free(baked);
  BaseObject::Free(clone);
}

}  // namespace

void CurrentStateToObject_Spline(SplineObject* source, BaseDocument* doc, SplineObject* target, int skipCopy, LONG,
                                 LONG intermediateMode, int) {
  if (!source) return;
  BaseObject* clone = source->GetClone(CURRENTSTATE_COPY_FLAGS, nullptr);
  if (!clone) return;
  // Only the clone's interpolation is overridden; the source's container stays untouched.
  if (intermediateMode != CURRENTSTATE_KEEP_INTERMEDIATE) {
    clone->GetDataInstance()->SetLong(SPLINEOBJECT_INTERPOLATION, intermediateMode);
  }
  // The global matrix is read before baking so the copied spline is placed where the source
  // stands.
  const LMatrix place = source->GetMg();
  bake_clone_into(clone, doc, target, [&](BaseObject* baked) {
    // A nonzero skipCopy or a non-spline result copies nothing, but the bake still runs and is
    // freed.
    if (skipCopy || !(baked->GetInfo() & OBJECT_ISSPLINE)) return false;
    baked->SetMg(place);
    return true;
  });
}

void CurrentStateToObject_Polygon(BaseObject* source, BaseDocument* doc, BaseObject* target) {
  if (!source) return;
  // A deform cache is copied straight into target without baking; the source's matrix is set only
  // when that copy succeeds.
  if (BaseObject* deformed = source->GetDeformCache()) {
    if (target && deformed->CopyTo(target, CURRENTSTATE_COPY_FLAGS, nullptr)) target->SetMg(source->GetMg());
    return;
  }
  BaseObject* cache = source->GetCache();
  // The cache is preferred so the generator's built output, not the generator, is baked.
  BaseObject* clone = (cache ? cache : source)->GetClone(CURRENTSTATE_COPY_FLAGS, nullptr);
  if (!clone) return;
  clone->SetMg(source->GetMg());
  bake_clone_into(clone, doc, target, [](BaseObject*) { return true; });
}

void CurrentStateToObject_Polygon2(BaseObject* source, BaseDocument* doc, BaseObject* target) {
  if (!source) return;
  source->SetMg(source->GetMg());
  BaseContainer settings;
  settings.SetBool(MDATA_CURRENTSTATETOOBJECT_OPTION, TRUE);
  ModelingCommandData md;
  md.doc = doc;
  md.op = source;
  md.bc = &settings;
  // On failure any partial results are released and target is left as it was.
  if (!SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md)) {
    free_modeling_results(md.result, nullptr);
    return;
  }
  for (LONG i = 0; i < md.result->GetCount(); ++i) {
    HostAtom* atom = md.result->GetIndex(i);
    // Only object atoms are taken over.
    if (!atom || atom->GetKind() != HostNodeKind::Object) continue;
    auto* op = static_cast<BaseObject*>(atom);
    // A failed insertion is caught by the parent check below, which frees the result.
    if (target) op->InsertUnder(target);
    // A result the target did not take would be lost: it goes here.
    if (!target || op->GetUp() != target) BaseObject::Free(op);
  }
  // The array is freed after each of its objects was moved under target or freed.
  call_AtomArray_Free(md.result, kWrapperSite);
}
