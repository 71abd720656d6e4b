// What the host controls set and read of the small records the SDK keeps:
// the update events, the custom data alive, the clock, the shell requests and
// languages, the questions asked. Kept by the SDK library, reached by the
// control library.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "hostctl/questions.h"
#include "hostctl/shell.h"
#include "hostctl/system.h"

namespace hostimpl {

// EventAdd calls so far.
std::int64_t EventsAddedCount();

// Custom data objects alive.
std::int64_t LiveCustomDataCount();

// The time GeGetCurrentTime answers; none: the system clock.
void SetClockOverride(const std::optional<hostctl::LocalTime>& time);

// Each takes the records' lock.
std::vector<hostctl::ShellRequest> ShellRequestsNow();
void ClearShellRequestsNow();
void SetLanguagesNow(std::vector<hostctl::HostLanguage> languages);

std::vector<hostctl::AskedQuestion>& AskedQuestionsNow();
std::deque<bool>& QuestionAnswersNow();
std::deque<std::optional<std::string>>& FileAnswersNow();

}  // namespace hostimpl
