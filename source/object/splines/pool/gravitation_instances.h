// Instance objects: following their links to what they finally show, finding
// loops, and telling whether an object is a spline directly or through
// instances.
//
// An instance's link is resolved in the instance's own document; only an
// instance that sits in no document resolves it in the active document. A
// chain of instances that comes back to one of its members is a loop, which
// every function here stops at.
#pragma once

#include "hostsdk/hs_object.h"
#include "my_standards/scene/susi0_tree.h"

// The longest instance chain that is followed: as deep as a scene file can
// nest objects. A longer chain resolves to nothing, as a loop does.
inline constexpr LONG max_instance_chain = 1000;

// One instance already passed while following a chain, on the stack.
struct Tback_instances {
  BaseObject* object = nullptr;
  Tback_instances* previous = nullptr;  // null at the start of the chain
};

// What the instance chain from object ends at: object itself when it is no
// instance; null for a missing link or a loop. `chain` holds the instances
// already passed (may be null).
BaseObject* eval_instance_object(BaseObject* object, Tback_instances* chain);
// eval_instance_object with a chain that already holds object.
BaseObject* instanceobject_get_real_object(BaseObject* object);
// The type of what the chain ends at; 0 when it ends at nothing or object is null.
LONG instanceobject_get_real_object_type(BaseObject* object);

// TRUE when the instance chain from object reaches `asking` (the object on
// whose behalf it is followed; may be null) or loops. Callers pass a null
// chain.
Bool check_instance_zyklisch(BaseObject* object, BaseObject* asking, void* chain);

// TRUE for an object marked as a spline (info OBJECT_ISSPLINE), storing its
// real spline through `spline` when given: that may be null for a spline
// generator that has no contour yet, so callers test the spline itself. With
// allowInstance an instance counts when its chain ends at a spline object,
// whose real spline is stored (null when the answer is FALSE). FALSE for a
// null object. The last argument is not read.
Bool check_object_is_spline(BaseObject* object, BaseObject** spline, Bool allowInstance, LONG unused);
// The instance part of check_object_is_spline: follows the chain (handed on
// as `chain`, null at the start) and answers for the object it ends at.
Bool check_instanceobject_is_spline(BaseObject* object, BaseObject*& spline, void* chain, LONG unused);

// TRUE with `spline` set when the object has a real spline; FALSE for a null
// object or none.
Bool check_and_get_realspline(BaseObject* object, BaseObject*& spline);

// Object filter: TRUE when the candidate's parent is the reference object, or
// when the candidate is a spline, directly or through instances.
LONG check_obj_is_child_of_or_spline(Tcheckobjfuncrec& rec);
