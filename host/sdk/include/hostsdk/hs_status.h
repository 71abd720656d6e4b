// The host's status bar: one line of text under the editor, and a busy
// indicator that a long operation turns now and then to show it still runs.
//
// Call these only from the host's main thread, inside a call the host made.
#pragma once

#include "hostsdk/hs_string.h"

// Shows `text` in the status bar until it is replaced or cleared.
void StatusSetText(const String& text);
// Turns the busy indicator one step.
void StatusSetSpin();
// Empties the status bar and stops the busy indicator.
void StatusClear();
