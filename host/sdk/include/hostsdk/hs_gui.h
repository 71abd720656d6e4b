// The host's user-interface calls a module may make without a dialog of its own.
//
// Call these only from the host's main thread, inside a call the host made.
#pragma once

#include "hostsdk/hs_container.h"

class GeDialog;

// Screen coordinate that places a popup menu at the mouse pointer.
inline constexpr LONG POPUP_AT_MOUSE = 0x7fffffff;

// Shows a popup menu and waits until the user has chosen an entry or dismissed
// the menu. Every entry of `menu` is one menu line in container order: its ID
// is what the call answers when the line is chosen, and a string entry's text
// is what the line shows. `parent` may be null (no dialog), `flags` tell the
// host how to place and run the menu.
// Answers the chosen entry's ID, or 0 when the menu was dismissed. When
// `chosen_id` is not null it receives the same answer.
LONG ShowPopupMenu(GeDialog* parent, LONG screen_x, LONG screen_y, const BaseContainer& menu, LONG flags,
                   LONG* chosen_id);
