// The base of the host's custom data types, which counts the objects alive.
#include "control_access.h"
#include "hostsdk/hs_container.h"

namespace {

std::int64_t g_live_custom_data = 0;

}  // namespace

GeCustomData::GeCustomData() { ++g_live_custom_data; }

GeCustomData::GeCustomData(const GeCustomData&) { ++g_live_custom_data; }

GeCustomData::~GeCustomData() { --g_live_custom_data; }

std::int64_t hostimpl::LiveCustomDataCount() { return g_live_custom_data; }
