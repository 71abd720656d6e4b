// Sample documents the host program writes for newcomers to look at.
#pragma once

#include "hostsdk/hostsdk.h"

// A grid generator named "Grid" over three linear splines of four points,
// bowed in y, at z = 0, 100 and 200, set to output one polygon mesh with the
// UV mode 1. A new document in no list, owned by the caller (free it with
// BaseDocument::Free); null when some node cannot be made, for instance
// because the module that registers the grid generator is not loaded.
BaseDocument* MakeGridSample();
