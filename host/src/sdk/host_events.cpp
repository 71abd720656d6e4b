// Where the host's events go while a recorder is alive, and the status bar,
// whose only effect in the headless host is what the recorder keeps.
#include <utility>

#include "event_log.h"

namespace {

std::vector<hostctl::HostEvent>* g_events = nullptr;

void Record(hostctl::HostEventKind kind, std::string text = {}) {
  hostctl::HostEvent event;
  event.kind = kind;
  event.text = std::move(text);
  hostimpl::RecordHostEvent(std::move(event));
}

}  // namespace

void hostimpl::SetHostEventSink(std::vector<hostctl::HostEvent>* events) { g_events = events; }

void hostimpl::RecordHostEvent(hostctl::HostEvent event) {
  if (g_events) g_events->push_back(std::move(event));
}

void StatusSetText(const String& text) { Record(hostctl::HostEventKind::status_text, text.str()); }

void StatusSetSpin() { Record(hostctl::HostEventKind::status_spin); }

void StatusClear() { Record(hostctl::HostEventKind::status_clear); }
