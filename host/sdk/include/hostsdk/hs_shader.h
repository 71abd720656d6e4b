// The host's shader function table: numeric services the host shares with its
// shaders and plug-ins. Reached through HostOSTable::Shader.
#pragma once

#include "hostsdk/hs_types.h"

// The value at x of a smooth curve through `count` knot values placed at
// equal steps k / (count - 1) over 0..1. The curve passes through every knot,
// and between two knots it stays within their values, so rising knots give a
// rising curve and never an overshoot. x is clamped into 0..1 (NaN counts as
// 0); a single knot gives its value everywhere; no knots (count < 1 or a null
// table) give 0. The table is only read. Any thread may call it.
using HostCalcSplineFn = Real (*)(Real x, const Real* knots, LONG count);

struct HostShaderTable {
  HostCalcSplineFn CalcSpline;
};

// --- Entry glue: compiled into the module ---

// The host's knot curve as above; 0 while the host table is not bound.
Real CalcSpline(Real x, const Real* knots, LONG count);
