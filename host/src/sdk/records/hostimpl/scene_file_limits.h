// The scene file's versions and depth limits, which the SDK library reads and
// writes by and the host controls name (hostctl/scene_file.h).
#pragma once

#include "hostsdk/hostsdk.h"

namespace hostimpl {

inline constexpr LONG kSceneFileVersion = 3;
inline constexpr LONG kSceneFileVersionWithoutChannels = 1;
inline constexpr LONG kSceneFileVersionWithoutSettings = 2;
inline constexpr LONG kMaxSceneObjectDepth = 1000;
inline constexpr LONG kMaxSceneContainerDepth = 64;

}  // namespace hostimpl
