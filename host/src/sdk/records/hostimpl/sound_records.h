// The injected sound failures and the player calls the SDK library keeps for
// the host controls (hostctl/sound.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostsdk/hs_sound.h"

namespace hostimpl {

struct SoundFailures {
  bool load = false;          // Load of either generation answers FALSE
  bool init = false;          // Init of either generation answers FALSE
  bool player_alloc = false;  // player Alloc of either generation answers null
  bool player_open = false;   // player Open of either generation answers FALSE
  // A newer-generation sound loaded from a file reports this many channels
  // (its samples stay as they are); 0 reports its own.
  LONG loaded_channels = 0;
};

// Sees each reading of a sound file's header by its name.
using SoundHeaderObserver = std::function<void()>;

struct SoundPlayerCall {
  std::string function;     // "Open", "StartAt", "Start", "Stop", ...
  const void* player = nullptr;
  std::vector<Real> args;   // the numeric arguments in order (Open: count, starts..., length)
  bool main_thread = false;  // made on the host's main thread
};

inline constexpr std::size_t kSoundPlayerCallsKept = 1024;

using SoundPlayerObserver = std::function<void(const SoundPlayerCall&)>;

}  // namespace hostimpl
