// Which thread is the host's main thread: the one that loaded the module.
// Until a module is loaded, the thread that started the host.
#pragma once

#include "hostsdk/hs_types.h"

namespace hostimpl {

bool OnMainThread();
// The calling thread becomes the main thread.
void BecomeMainThread();
// What GeGetSystemInfo answers from now on (set by the host controls).
void SetSystemInfoBits(LONG bits);

}  // namespace hostimpl
