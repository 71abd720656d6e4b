// What the headless host shows the user and runs on a module's behalf, in
// the order it happened: status-bar calls, editor requests (BaseList2D::Edit)
// and execution passes (BaseDocument::ExecutePasses, with the document's time
// at the call). Events are kept only while a recorder lives, so a long
// session keeps nothing.
#pragma once

#include <string>
#include <vector>

#include "hostimpl/event_records.h"
#include "hostsdk/hostsdk.h"

namespace hostctl {

using hostimpl::HostEventKind;

using hostimpl::HostEvent;

// Records the host's events from its making to its end. A recorder made while
// another lives takes over until it goes; the outer one then records again.
class HostEventRecorder {
 public:
  HostEventRecorder();
  ~HostEventRecorder();
  HostEventRecorder(const HostEventRecorder&) = delete;
  HostEventRecorder& operator=(const HostEventRecorder&) = delete;

  const std::vector<HostEvent>& events() const { return events_; }
  void clear() { events_.clear(); }

 private:
  std::vector<HostEvent> events_;
  HostEventRecorder* outer_ = nullptr;
};

}  // namespace hostctl
