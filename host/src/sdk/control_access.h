// What the host controls set and read of the small records the SDK keeps:
// the update events, the custom data alive, the clock, the shell requests and
// languages, the questions asked. Kept by the SDK, reached by the controls
// through the whole host library alone.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hostimpl/question_records.h"
#include "hostimpl/shell_records.h"
#include "hostimpl/system_records.h"

namespace hostimpl {

// EventAdd calls so far.
std::int64_t EventsAddedCount();

// Custom data objects alive.
std::int64_t LiveCustomDataCount();

// The time GeGetCurrentTime answers; none: the system clock.
void SetClockOverride(const std::optional<hostimpl::LocalTime>& time);

// Each takes the records' lock.
std::vector<hostimpl::ShellRequest> ShellRequestsNow();
void ClearShellRequestsNow();
void SetLanguagesNow(std::vector<hostimpl::HostLanguage> languages);

std::vector<hostimpl::AskedQuestion>& AskedQuestionsNow();
std::deque<bool>& QuestionAnswersNow();
std::deque<std::optional<std::string>>& FileAnswersNow();

}  // namespace hostimpl
