// The host control that records the host's events: the innermost recorder
// alive keeps them.
#include "hostctl/host_events.h"

#include "event_log.h"

namespace {

hostctl::HostEventRecorder* g_recorder = nullptr;

}  // namespace

namespace hostctl {

HostEventRecorder::HostEventRecorder() : outer_(g_recorder) {
  g_recorder = this;
  hostimpl::SetHostEventSink(&events_);
}

HostEventRecorder::~HostEventRecorder() {
  g_recorder = outer_;
  hostimpl::SetHostEventSink(outer_ ? &outer_->events_ : nullptr);
}

}  // namespace hostctl
