// Generator framework, registration and the shared spline handler types.
#pragma once

#include "hostsdk/hostsdk.h"

// Registers every plug-in of the module in its fixed order; always TRUE.
Bool RegisterGravitation();
