#include "object/splines/pool/gravitation_instances.h"

#include <algorithm>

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

// The instances passed while following one chain in a loop, after those the
// caller had already passed. A chain is followed at most as far as a scene
// can nest objects; one that goes on longer cannot be resolved, like a loop.
class Tinstance_walk {
 public:
  explicit Tinstance_walk(const Tback_instances* before) : before_(before) {}

  // False when the object was passed already (a loop) or the chain is too
  // long; else the object is noted as passed.
  bool pass(BaseObject* object) {
    if (on_chain(before_, object) || std::find(seen_, seen_ + count_, object) != seen_ + count_) return false;
    if (count_ == max_instance_chain) return false;
    seen_[count_++] = object;
    return true;
  }

 private:
  const Tback_instances* before_;
  BaseObject* seen_[max_instance_chain] = {};
  LONG count_ = 0;
};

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

BaseObject* eval_instance_object(BaseObject* object, Tback_instances* chain) {
  if (!object) return nullptr;
  if (object->GetType() != HOST_OBJECT_INSTANCE) return object;
  Tinstance_walk walk(chain);
  for (BaseObject* current = object;;) {
    BaseObject* linked = linked_object(current);
    if (!linked) return nullptr;
    if (linked->GetType() != HOST_OBJECT_INSTANCE) return linked;
    if (!walk.pass(linked)) return nullptr;
    current = linked;
  }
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
  Tinstance_walk walk(static_cast<Tback_instances*>(chain));
  for (BaseObject* current = object; current; current = linked_object(current)) {
    if (current == asking) return TRUE;
    if (!is_instance(current)) return FALSE;
    // A chain too long to resolve counts as a loop.
    if (!walk.pass(current)) return TRUE;
  }
  return FALSE;
}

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
  Tinstance_walk walk(static_cast<Tback_instances*>(chain));
  for (BaseObject* current = object; current; current = linked_object(current)) {
    if (!is_instance(current)) return check_object_is_spline(current, &spline, FALSE, 1);
    if (!walk.pass(current)) return FALSE;
  }
  return FALSE;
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
