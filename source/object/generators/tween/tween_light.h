// Carrying a light's parameters between the light and a container, so that
// the tween can blend lights like any other parameters.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_node.h"

// Direction 1 copies the light parameters the tween blends from the light
// into container; direction 0 copies them from container into the light.
// Answers 0.
LONG additional_container_for_lightproblem(HostAtom* light, BaseContainer* container, LONG direction);

// Copies one parameter: with a non-zero direction objectId of the object into
// containerId of the container, with direction 0 the other way. Only reals,
// vectors and longs travel. TRUE when a value was copied.
Bool handle_single_dat(LONG objectId, LONG containerId, HostAtom* object, BaseContainer* container, LONG direction);
