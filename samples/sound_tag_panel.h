// A sound tag as the samples and the host program's sound viewer use it, by
// what the host knows of it: its registered description.
#pragma once

#include <string>

#include "hostsdk/hostsdk.h"

// The panel parameters of a sound tag the samples and the viewer use.
struct SoundPanel {
  LONG load_button = 0;
  LONG wave_bitmap = 0;
  LONG result_bitmap = 0;
};

// The panel of a tag of type `type`; false when the type is no sound tag.
bool SoundPanelOf(LONG type, SoundPanel& panel);

// The object's first sound tag, or a new one of its own kind; null (with the
// reason in error) when it takes none.
BaseTag* SoundTagOf(BaseObject* op, std::string& error);

// Presses the sound tag's load button with the sound file as the user's
// choice; false (with the reason in error) when the tag asked for no file or
// refused it.
bool LoadSound(BaseTag* tag, const std::string& sound, std::string& error);
