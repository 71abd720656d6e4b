// The update-event counter of the stand-in host's viewport.
#include <atomic>

#include "control_access.h"
#include "scene_internal.h"

namespace {

std::atomic<std::int64_t> g_events_added{0};

}  // namespace

void EventAdd(LONG) { ++g_events_added; }

std::int64_t hostimpl::EventsAddedCount() { return g_events_added.load(); }
