// The clock, with the control tests use on it.
#include <ctime>
#include <mutex>
#include <optional>

#include "control_access.h"
#include "hostsdk/hs_system.h"

namespace {

std::mutex g_clock_mutex;
// When set, GeGetCurrentTime answers this time instead of the system clock. It is guarded by
// g_clock_mutex and written only by SetClockOverride.
std::optional<hostimpl::LocalTime> g_set_time;

hostimpl::LocalTime SystemLocalTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  hostimpl::LocalTime t;
  // tm_year counts years from 1900 and tm_mon counts months from 0, hence the offsets. localtime_r
  // writes into the caller's tm rather than a shared buffer.
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  return t;
}

// Any of the six outputs may be null; that field is then skipped.
void Put(LONG* out, LONG value) {
  if (out) *out = value;
}

}  // namespace

void GeGetCurrentTime(LONG* year, LONG* month, LONG* day, LONG* hour, LONG* minute, LONG* second) {
  hostimpl::LocalTime t;
  {
    std::lock_guard<std::mutex> lock(g_clock_mutex);
    // The override and the system time are read under the lock, so the six fields come from one
    // snapshot that a concurrent SetClockOverride cannot split.
    t = g_set_time ? *g_set_time : SystemLocalTime();
  }
  Put(year, t.year);
  Put(month, t.month);
  Put(day, t.day);
  Put(hour, t.hour);
  Put(minute, t.minute);
  Put(second, t.second);
}

// Passing std::nullopt returns GeGetCurrentTime to the system clock.
void hostimpl::SetClockOverride(const std::optional<hostimpl::LocalTime>& time) {
  std::lock_guard<std::mutex> lock(g_clock_mutex);
  g_set_time = time;
}
