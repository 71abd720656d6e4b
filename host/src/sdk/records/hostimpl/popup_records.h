// The record of the popup menus the SDK library keeps for the host controls
// (hostctl/popup.h).
#pragma once

#include <cstdint>

#include "hostsdk/hs_gui.h"

namespace hostimpl {

struct PopupRecord {
  std::int64_t shown = 0;
  BaseContainer last_menu;
  LONG last_x = 0;
  LONG last_y = 0;
  LONG last_flags = 0;
  bool last_had_parent = false;
};

}  // namespace hostimpl
