// What modules asked the host to open, and the languages the host offers.
#pragma once

#include "hostimpl/shell_records.h"

#include <string>
#include <vector>

namespace hostctl {

using hostimpl::ShellRequestKind;

using hostimpl::ShellRequest;
// Every request since the last ClearShellRequests, in order.
std::vector<ShellRequest> ShellRequests();
void ClearShellRequests();

using hostimpl::HostLanguage;
// The languages GeGetLanguage answers, in order; by default one, English.
void SetLanguages(std::vector<HostLanguage> languages);

}  // namespace hostctl
