// Popup menus answered from the answers a test scripted.
#include "popup_state.h"

// One state per process, made on first use; menus consume its scripted choices while tests script
// and read it.
hostimpl::PopupState& hostimpl::PopupStateNow() {
  static PopupState state;
  return state;
}

namespace {

LONG NextPopupChoice() {
  auto& choices = hostimpl::PopupStateNow().choices;
  // With nothing scripted, the menu answers 0 as its chosen line.
  if (choices.empty()) return 0;
  const LONG line = choices.front();
  choices.pop_front();
  return line;
}

}  // namespace

LONG ShowPopupMenu(GeDialog* parent, LONG screen_x, LONG screen_y, const BaseContainer& menu, LONG flags,
                   LONG* chosen_id) {
  // The record is updated before the answer is taken, so a menu answered 0 still counts as shown.
  auto& record = hostimpl::PopupStateNow().record;
  ++record.shown;
  record.last_menu = menu;
  record.last_x = screen_x;
  record.last_y = screen_y;
  record.last_flags = flags;
  record.last_had_parent = parent != nullptr;

  const LONG line = NextPopupChoice();
  const LONG answer = (line >= 1 && line <= menu.GetCount()) ? menu.GetIndexId(line - 1) : 0;
  if (chosen_id) *chosen_id = answer;
  return answer;
}
