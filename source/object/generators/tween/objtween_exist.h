// The tween generator's search below an object.
#pragma once

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_object.h"

// 1 when wanted is first, one of first's following siblings, or lies below
// one of these; 0 otherwise and for a null first. Reads the tree only.
LONG rek_check_tween_exist_ok(BaseObject* first, BaseObject* wanted);
// TRUE when the object is a top-level object of doc or lies below one;
// FALSE for a null doc.
Bool check_object_exist_ok(BaseDocument* doc, BaseObject* object);
