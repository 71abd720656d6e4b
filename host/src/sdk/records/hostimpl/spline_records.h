// The spline calls the host controls make fail (hostctl/spline.h).
#pragma once

#include "hostsdk/hostsdk.h"

namespace hostimpl {

enum class SplineCall {
  kSplineAlloc,       // SplineObject::Alloc
  kResizeObject,      // SplineObject::ResizeObject
  kLengthDataAlloc,   // SplineLengthData::Alloc
  kLengthDataInit,    // SplineLengthData::Init
};

}  // namespace hostimpl
