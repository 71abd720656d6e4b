// Running the host's modeling commands and taking over their results.
//
// A command's result objects belong to the caller. These helpers keep one of
// them and free every other one together with the result array, so no baked
// object is ever left behind.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_document.h"
#include "hostsdk/hs_modeling.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_object.h"

// Frees every object of the array except `keep`, then the array itself;
// results becomes null. Null is harmless.
void free_modeling_results(AtomArray*& results, const HostAtom* keep);

// Runs `command` on op (settings bc may be null) in doc and answers its main
// result object, which the caller owns: the array's preferred object, else its
// first. Null when the command fails or delivers no object.
BaseObject* run_modeling_command(LONG command, BaseDocument* doc, BaseObject* op, BaseContainer* bc, LONG mode = 0,
                                 LONG flags = 0);

// The current state of the object (in its document, else the active one),
// triangulated: a new polygon object owned by the caller. Null when either
// command fails; the baked intermediate object is never left behind.
BaseObject* make_triang_polyobj(BaseObject* object);
