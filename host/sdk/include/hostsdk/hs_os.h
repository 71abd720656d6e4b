// The host's entry protocol and its operating-system function table.
//
// The host calls the module's one exported entry, plugin_main, with an action
// number, always from its main thread and one action at a time:
//   1 system init  p1 = HostOSTable*, p3 = const Filename* (the module's folder)
//   6 message      p1 = message number (as an integer), p2 = message data
//   2 start        the module registers its plug-ins
//   3 end          the module releases everything it holds
// The table stays owned by the host and valid while the module is loaded; a
// module may chain its own crash handler into the table's CrashHandler slot
// and must put the previous one back before it is unloaded.
#pragma once

#include "hostsdk/hs_shader.h"
#include "hostsdk/hs_string.h"

enum : LONG {
  HOST_ACTION_INIT_SYS = 1,
  HOST_ACTION_START = 2,
  HOST_ACTION_END = 3,
  HOST_ACTION_QUERY = 4,
  HOST_ACTION_MESSAGE = 6,
};

// Plug-in messages sent with HOST_ACTION_MESSAGE.
enum : LONG {
  HOST_MSG_STARTACTIVITY = 0,
  HOST_MSG_INIT_RESOURCES = 1,
};

// The lowest host API version this SDK works with.
inline constexpr LONG HOST_API_VERSION_MIN = 12000;

// A module answers system init with 1 when it goes on, with this when it does
// not take the host API version the table gives (its first word), and with
// any other number for a refusal of another kind.
inline constexpr LONG HOST_INIT_SYS_VERSION_REFUSED = -3;

// Answers zero-filled memory of `size` bytes, or null (size < 1, or no memory).
// Blocks come from the process's C heap: free() and this table's Free accept them.
// `line` and `file` name the allocating source line; the host keeps the `file`
// pointer itself, not a copy, so it must stay valid while the module is loaded:
// a string literal such as __FILE__, or null.
using HostAllocFn = void* (*)(LONG size, LONG line, const char* file);
// Releases a block; null is harmless.
using HostFreeFn = void (*)(void* block);
struct HostSoundTable;  // hostsdk/hs_sound.h

// Receives the text of a crash report.
using HostCrashHandlerFn = void (*)(char* info);

struct HostOSTable {
  LONG version;  // first 32-bit word: the host's API version
  LONG reserved;
  HostAllocFn Alloc;
  HostFreeFn Free;
  HostCrashHandlerFn CrashHandler;
  const HostShaderTable* Shader;  // never null; owned by the host
  const HostSoundTable* Sound;    // the newer sounds; null below API 13000
};

// The module's entry, called by the host.
HOSTSDK_EXPORT LONG plugin_main(LONG action, void* p1, void* p2, void* p3);

// --- Entry glue: compiled into the module, one copy per module ---

// The host table bound at the first system init; null before.
extern HostOSTable* t_HostOS;
// Binds the host table and answers its API version.
LONG InitOS(void* table);
