// The host's side of hostctl::HostEventRecorder: what the host calls when
// something a recorder keeps happens. Nothing is kept without a recorder.
#pragma once

#include <vector>

#include "hostimpl/event_records.h"

namespace hostimpl {

void RecordHostEvent(hostimpl::HostEvent event);
// Where RecordHostEvent keeps the events from now on; null: nowhere.
void SetHostEventSink(std::vector<hostimpl::HostEvent>* events);

}  // namespace hostimpl
