// The scripted steps of modal dialogs and the openings the SDK library records
// for the host controls (hostctl/dialogs.h).
#pragma once

#include <vector>

#include "hostsdk/hs_dialog.h"

namespace hostimpl {

enum class ModalStepKind { press, choose_menu, command, close };

struct ModalStep {
  ModalStepKind kind = ModalStepKind::close;
  LONG id = 0;
};

struct DialogOpening {
  LONG type = 0;
  LONG plugin_id = 0;
  LONG x = 0, y = 0, w = 0, h = 0;
  LONG sub_id = 0;
  bool operator==(const DialogOpening&) const = default;
};

}  // namespace hostimpl
