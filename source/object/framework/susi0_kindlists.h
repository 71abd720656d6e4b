// Which of the suite's own generator types an object is: two fixed lists of
// object types (each ended by -1, a slot of 0 is empty but still compared),
// tests over them and over two fixed sets, and the private query that asks
// the object itself.
#pragma once

#include "hostsdk/hs_object.h"

// The list of the suite's spline generators.
const LONG* get_is_tessavine_spline_plug_list(LONG unused1, LONG unused2);
// The same list.
const LONG* get_is_tessavine_spline_plug_list_withsubsplin(LONG unused1, LONG unused2);
// The list of all the suite's generators: the spline generators plus the grid
// and tween generators.
const LONG* get_is_tessavine_plug_list_withsubsplin(LONG unused1, LONG unused2);

// TRUE when `type` is in the spline-generator list.
Bool check_is_tessavine_spline_plug(LONG type, LONG unused);
Bool check_is_tessavine_spline_plug_with_splines_as_sub(LONG type, LONG unused);
// TRUE when `type` is in the generator list.
Bool check_is_tessavine_plug(LONG type, LONG unused);

// TRUE for the object types 1018162, 1018440, 1018442, 1018443, 1018444 and
// 1028681 (a set of its own, not the spline-generator list); FALSE for every
// other type and for no object.
Bool FenwrightSplineobject(BaseObject* op);

// Sends the private object message with the special-spline sub-command to op
// and answers TRUE when op wrote that sub-command back into the answer word.
// FALSE for no object.
Bool check_obj_is_fenwri_specialspline(BaseObject* op);

// The initial input state the sweep generator keeps for an input of host type
// `type`: 1 for splines and null objects, 0x74696873 for the types 2, 4, 32,
// 34, 42, 58, 78, 84, 114 and 124, 0x7473696D for every other type.
LONG schreckfunc(LONG type);
