// The popup menus' scripted answers and record: the SDK's menus take the
// answers and keep the record, the host controls script and read them.
#pragma once

#include <deque>

#include "hostimpl/popup_records.h"

namespace hostimpl {

struct PopupState {
  std::deque<LONG> choices;
  hostimpl::PopupRecord record;
};
PopupState& PopupStateNow();

}  // namespace hostimpl
