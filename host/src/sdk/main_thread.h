// Which thread is the host's main thread: the one that loaded the module.
// Until a module is loaded, the thread that started the host.
#pragma once

namespace hostimpl {

bool OnMainThread();
// The calling thread becomes the main thread.
void BecomeMainThread();

}  // namespace hostimpl
