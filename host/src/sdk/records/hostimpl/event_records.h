// The host events the SDK library records for the host controls
// (hostctl/host_events.h).
#pragma once

#include <string>

#include "hostsdk/hostsdk.h"

namespace hostimpl {

enum class HostEventKind { status_text, status_spin, status_clear, edit, execute_passes };

struct HostEvent {
  HostEventKind kind = HostEventKind::status_clear;
  std::string text;                  // status_text: the text shown
  const GeListNode* node = nullptr;  // edit: the node opened; execute_passes: the document
  BaseTime time;                     // execute_passes: the document's time
};

}  // namespace hostimpl
