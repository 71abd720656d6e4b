// The host controls of the popup menus: the answers a test scripts, and
// what the menus showed.
#include "hostctl/popup.h"

#include "popup_state.h"

namespace hostctl {

void PushPopupChoice(LONG line) { hostimpl::PopupStateNow().choices.push_back(line); }
void ClearPopupChoices() { hostimpl::PopupStateNow().choices.clear(); }
const PopupRecord& Popups() { return hostimpl::PopupStateNow().record; }

void PopupGuard::Reset() {
  ClearPopupChoices();
  hostimpl::PopupStateNow().record = PopupRecord();
}

}  // namespace hostctl
