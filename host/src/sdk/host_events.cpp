// The recorder of the host's events and the status bar, whose only effect in
// the headless host is what the recorder keeps.
#include <utility>

#include "event_log.h"

namespace {

hostctl::HostEventRecorder* g_recorder = nullptr;
std::vector<hostctl::HostEvent>* g_events = nullptr;

void Record(hostctl::HostEventKind kind, std::string text = {}) {
  hostctl::HostEvent event;
  event.kind = kind;
  event.text = std::move(text);
  hostimpl::RecordHostEvent(std::move(event));
}

}  // namespace

namespace hostctl {

HostEventRecorder::HostEventRecorder() : outer_(g_recorder) {
  g_recorder = this;
  g_events = &events_;
}

HostEventRecorder::~HostEventRecorder() {
  g_recorder = outer_;
  g_events = outer_ ? &outer_->events_ : nullptr;
}

}  // namespace hostctl

void hostimpl::RecordHostEvent(hostctl::HostEvent event) {
  if (g_events) g_events->push_back(std::move(event));
}

void StatusSetText(const String& text) { Record(hostctl::HostEventKind::status_text, text.str()); }

void StatusSetSpin() { Record(hostctl::HostEventKind::status_spin); }

void StatusClear() { Record(hostctl::HostEventKind::status_clear); }
