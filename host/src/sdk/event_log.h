// The host's side of hostctl::HostEventRecorder: what the host calls when
// something a recorder keeps happens. Nothing is kept without a recorder.
#pragma once

#include "hostctl/host_events.h"

namespace hostimpl {

void RecordHostEvent(hostctl::HostEvent event);
// Where RecordHostEvent keeps the events from now on; null: nowhere.
void SetHostEventSink(std::vector<hostctl::HostEvent>* events);

}  // namespace hostimpl
