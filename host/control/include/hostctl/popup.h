// Popup menus of the stand-in host. The host has no screen: a test scripts
// what the user does with each menu the module shows, in order.
#pragma once

#include <cstdint>

#include "hostimpl/popup_records.h"
#include "hostsdk/hs_gui.h"

namespace hostctl {

// The user's answer to the next menu that has none yet: 1 chooses the menu's
// first entry, 2 the second and so on; 0, or a line the menu does not have,
// dismisses it. A menu shown with no scripted answer left is dismissed.
void PushPopupChoice(LONG line);
void ClearPopupChoices();

// What the last menu looked like, and how many menus were shown.
using hostimpl::PopupRecord;
const PopupRecord& Popups();

// RAII guard for tests: no scripted answers and a fresh record on both ends.
class PopupGuard {
 public:
  PopupGuard() { Reset(); }
  ~PopupGuard() { Reset(); }
  PopupGuard(const PopupGuard&) = delete;
  PopupGuard& operator=(const PopupGuard&) = delete;
  static void Reset();
};

}  // namespace hostctl
