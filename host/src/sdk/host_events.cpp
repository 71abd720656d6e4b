// Where the host's events go while a recorder is alive, and the status bar,
// whose only effect in the headless host is what the recorder keeps.
#include <utility>

#include "event_log.h"

namespace {

std::vector<hostimpl::HostEvent>* g_events = nullptr;

void Record(hostimpl::HostEventKind kind, std::string text = {}) {
  hostimpl::HostEvent event;
  event.kind = kind;
  event.text = std::move(text);
  hostimpl::RecordHostEvent(std::move(event));
}

}  // namespace

void hostimpl::SetHostEventSink(std::vector<hostimpl::HostEvent>* events) { g_events = events; }

void hostimpl::RecordHostEvent(hostimpl::HostEvent event) {
  if (g_events) g_events->push_back(std::move(event));
}

void StatusSetText(const String& text) { Record(hostimpl::HostEventKind::status_text, text.str()); }

void StatusSetSpin() { Record(hostimpl::HostEventKind::status_spin); }

void StatusClear() { Record(hostimpl::HostEventKind::status_clear); }
