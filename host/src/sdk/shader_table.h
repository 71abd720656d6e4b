// The host's shader function table, handed out through the OS table.
#pragma once

#include "hostsdk/hs_shader.h"

namespace hostimpl {
extern const HostShaderTable kShaderTable;
}  // namespace hostimpl
