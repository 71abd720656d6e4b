// The knot curve of the shader table: the host's monotone knot interpolation
// (curve_math.h) over equally spaced knots, so a lookup is one index
// computation, never a search.
#include "curve_math.h"
#include "shader_table.h"

namespace hostimpl {

const HostShaderTable kShaderTable = {&hostimpl::EvaluateEqualKnots};

}  // namespace hostimpl
