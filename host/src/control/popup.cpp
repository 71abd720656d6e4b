// Popup menus answered from the answers a test scripted.
#include <deque>

#include "hostctl/popup.h"

namespace hostctl {
namespace {

struct PopupState {
  std::deque<LONG> choices;
  PopupRecord record;
};

PopupState& State() {
  static PopupState state;
  return state;
}

LONG NextChoice() {
  auto& choices = State().choices;
  if (choices.empty()) return 0;
  const LONG line = choices.front();
  choices.pop_front();
  return line;
}

}  // namespace

void PushPopupChoice(LONG line) { State().choices.push_back(line); }
void ClearPopupChoices() { State().choices.clear(); }
const PopupRecord& Popups() { return State().record; }

void PopupGuard::Reset() {
  ClearPopupChoices();
  State().record = PopupRecord();
}

}  // namespace hostctl

LONG ShowPopupMenu(GeDialog* parent, LONG screen_x, LONG screen_y, const BaseContainer& menu, LONG flags,
                   LONG* chosen_id) {
  auto& record = hostctl::State().record;
  ++record.shown;
  record.last_menu = menu;
  record.last_x = screen_x;
  record.last_y = screen_y;
  record.last_flags = flags;
  record.last_had_parent = parent != nullptr;

  const LONG line = hostctl::NextChoice();
  const LONG answer = (line >= 1 && line <= menu.GetCount()) ? menu.GetIndexId(line - 1) : 0;
  if (chosen_id) *chosen_id = answer;
  return answer;
}
