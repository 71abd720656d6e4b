// Changing the object tree: freeing sub-trees, moving children, storing
// settings in an object.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_object.h"

// Frees the object (BaseObject::Free). With children_first each child is
// erased the same way first, depth first, children before their parent.
void erase_BaseObject(BaseObject* object, int children_first);
// Moves every child of from, in order, to the end of to's children and
// answers how many moved. A non-zero skip, a null from or to, or a to that is
// from itself or lies below it moves nothing and answers 0.
LONG move_subobjects_from_to(BaseObject* from, BaseObject* to, LONG skip, LONG unused);
// Stores a copy of data as sub-container id of the object's parameters.
void put_subcontainer_to_object(BaseObject* object, BaseContainer& data, LONG id);
