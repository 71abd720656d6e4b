/*
 * Resolves instance objects to the objects they finally link to, and answers spline and cycle
 * questions about them. Every walk keeps a Tback_instances chain on the stack, with one node per
 * recursion level that points back to the caller's node. on_chain tests whether an object was
 * already visited, which ends a walk around a loop of links. Links are read in the instance's
 * document, or in the active document for an instance that is in no document.
 */
#include "object/framework/gravitation_instances.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_spline.h"

namespace {

bool on_chain(const Tback_instances* chain, const BaseObject* object) {
  for (; chain; chain = chain->previous) {
    if (chain->object == object) return true;
  }
  return false;
}

BaseDocument* resolving_document(const BaseObject* instance) {
  BaseDocument* doc = instance->GetDocument();
  return doc ? doc : GetActiveDocument();
}

// The object an instance's link names, as resolved where the instance lives.
BaseObject* linked_object(BaseObject* instance) {
  const BaseContainer* bc = instance->GetDataInstance();
  return bc ? bc->GetObjectLink(INSTANCEOBJECT_LINK, resolving_document(instance)) : nullptr;
}

bool is_instance(const BaseObject* object) { return object->IsInstanceOf(HOST_OBJECT_INSTANCE) != FALSE; }

}  // namespace

// The chain already holds the object itself, so a self-linked instance A gives null because its
// link A is on the chain. For A to B to A, B is added, and B's link A is then found on the chain.
BaseObject* eval_instance_object(BaseObject* object, Tback_instances* chain) {
  if (!object) return nullptr;
  if (object->GetType() != HOST_OBJECT_INSTANCE) return object;
  BaseObject* linked = linked_object(object);
  if (!linked) return nullptr;
  if (linked->GetType() != HOST_OBJECT_INSTANCE) return linked;
  if (on_chain(chain, linked)) return nullptr;
  Tback_instances longer{linked, chain};
  return eval_instance_object(linked, &longer);
}

BaseObject* instanceobject_get_real_object(BaseObject* object) {
  Tback_instances chain{object, nullptr};
  return eval_instance_object(object, &chain);
}

LONG instanceobject_get_real_object_type(BaseObject* object) {
  const BaseObject* real = object ? instanceobject_get_real_object(object) : nullptr;
  return real ? real->GetType() : 0;
}

Bool check_instance_zyklisch(BaseObject* object, BaseObject* asking, void* chain) {
  if (!object) return FALSE;
  // Reaching asking counts as a cycle. So does a loop of links that never reaches asking, which is
  // found through the chain.
  if (object == asking) return TRUE;
  auto* before = static_cast<Tback_instances*>(chain);
  Tback_instances here{object, before};
  if (!is_instance(object)) return FALSE;
  if (on_chain(before, object)) return TRUE;
  BaseObject* linked = linked_object(object);
  if (!linked) return FALSE;
  return check_instance_zyklisch(linked, asking, &here);
}

// A spline object is answered directly. An instance is followed only when allowInstance is set,
// and *spline is then null when it does not lead to a spline.
Bool check_object_is_spline(BaseObject* object, BaseObject** spline, Bool allowInstance, LONG) {
  if (!object) return FALSE;
  if (object->GetInfo() & OBJECT_ISSPLINE) {
    if (spline) *spline = object->GetRealSpline();
    return TRUE;
  }
  if (object->GetType() != HOST_OBJECT_INSTANCE || !allowInstance) return FALSE;
  BaseObject* found = nullptr;
  const Bool answer = check_instanceobject_is_spline(object, found, nullptr, 1);
  if (spline) *spline = answer ? found : nullptr;
  return answer;
}

Bool check_instanceobject_is_spline(BaseObject* object, BaseObject*& spline, void* chain, LONG) {
  if (!object) return FALSE;
  auto* before = static_cast<Tback_instances*>(chain);
  Tback_instances here{object, before};
  // A non-instance goes back to check_object_is_spline with allowInstance FALSE, so the two
  // functions cannot call each other endlessly.
  if (!is_instance(object)) return check_object_is_spline(object, &spline, FALSE, 1);
  if (on_chain(before, object)) return FALSE;
  BaseObject* linked = linked_object(object);
  if (!linked) return FALSE;
  return check_instanceobject_is_spline(linked, spline, &here, 1);
}

Bool check_and_get_realspline(BaseObject* object, BaseObject*& spline) {
  SplineObject* real = object ? object->GetRealSpline() : nullptr;
  if (!real) return FALSE;
  spline = real;
  return TRUE;
}

LONG check_obj_is_child_of_or_spline(Tcheckobjfuncrec& rec) {
  BaseObject* candidate = rec.candidate;
  if (!candidate) return FALSE;
  if (candidate->GetUp() == rec.reference) return TRUE;
  return check_object_is_spline(candidate, nullptr, TRUE, 1);
}
