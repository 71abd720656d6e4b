// Entry glue: the module reaches the host's shader services through the
// function table bound at system init.
#include "hostsdk/hs_os.h"
#include "hostsdk/hs_shader.h"

Real CalcSpline(Real x, const Real* knots, LONG count) {
  if (!t_HostOS || !t_HostOS->Shader || !t_HostOS->Shader->CalcSpline) return 0;
  return t_HostOS->Shader->CalcSpline(x, knots, count);
}
