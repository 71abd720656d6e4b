// The host controls of the recorded shell requests and the language list.
#include "hostctl/shell.h"

#include "control_access.h"

namespace hostctl {

std::vector<ShellRequest> ShellRequests() { return hostimpl::ShellRequestsNow(); }

void ClearShellRequests() { hostimpl::ClearShellRequestsNow(); }

void SetLanguages(std::vector<HostLanguage> languages) { hostimpl::SetLanguagesNow(std::move(languages)); }

}  // namespace hostctl
