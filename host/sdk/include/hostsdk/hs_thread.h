// Threads: the host's main thread, the record of the thread an execution
// pass runs on, and what the host says about the system it runs on.
#pragma once

#include "hostsdk/hs_types.h"

// Kind flags of a thread record (BaseThread::GetThreadType).
enum : LONG {
  THREADTYPE_NONE = 0,
  THREADTYPE_RENDER_EDITOR = 2,    // renders a picture for the editor view
  THREADTYPE_RENDER_EXTERNAL = 4,  // renders a picture for output
};

// Bits of GeGetSystemInfo.
enum : LONG {
  SYSTEMINFO_NO_USER_INTERFACE = 2,  // the host runs without a user interface (batch or server use)
};

// The host's record of a thread it runs work on. The host makes and owns
// every record; a module only reads what it is handed.
class BaseThread {
 public:
  // The THREADTYPE_* flags of the work the thread does; THREADTYPE_NONE for
  // the ordinary evaluation of a document.
  LONG GetThreadType() const { return type_flags_; }

  BaseThread(const BaseThread&) = delete;
  BaseThread& operator=(const BaseThread&) = delete;

 protected:
  explicit BaseThread(LONG type_flags) : type_flags_(type_flags) {}
  ~BaseThread() = default;

 private:
  LONG type_flags_;
};

// TRUE on the host's main thread: the thread that loaded the module, which
// runs the user interface and sends the nodes their messages. Any thread may
// ask.
Bool GeIsMainThread();

// The SYSTEMINFO_* bits that describe how the host runs. Any thread may ask.
LONG GeGetSystemInfo();
