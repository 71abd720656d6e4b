// What a generator answers when it has nothing to build: an empty null
// object, so the host shows nothing instead of keeping an older result.
#pragma once

#include "hostsdk/hs_object.h"

// A new null object without children, or null when the host cannot make one.
inline BaseObject* empty_null_object() { return BaseObject::Alloc(HOST_OBJECT_NULL); }
