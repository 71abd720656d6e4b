// The host's shader function table, handed out through the OS table.
#pragma once

#include "hostsdk/hs_shader.h"

namespace hostctl {
extern const HostShaderTable kShaderTable;
}  // namespace hostctl
