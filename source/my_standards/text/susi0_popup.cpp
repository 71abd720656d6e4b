#include "my_standards/text/susi0_popup.h"

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_gui.h"
#include "hostsdk/hs_resource.h"

namespace {
// Menu lines are numbered from this ID so the answer gives the line back.
constexpr LONG kPopupFirstLineId = 900000;
// Placement and run flags the module's menus are shown with.
constexpr LONG kPopupFlags = 3;
}  // namespace

LONG popup_show_string_ids(const LONG* ids, LONG count, LONG first_number) {
  if (!ids || count < 1) return 0;
  BaseContainer menu;
  for (LONG i = 0; i < count; ++i) {
    menu.SetString(kPopupFirstLineId + first_number + i, GeLoadString(ids[i]));
  }
  const LONG answer = ShowPopupMenu(nullptr, POPUP_AT_MOUSE, POPUP_AT_MOUSE, menu, kPopupFlags, nullptr);
  return answer == 0 ? 0 : answer - kPopupFirstLineId;
}

LONG popup(const LONG* ids, LONG count) { return popup_show_string_ids(ids, count, 0); }
