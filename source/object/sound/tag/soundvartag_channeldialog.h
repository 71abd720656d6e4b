// The small modal question which channel of a sound file to load.
#pragma once

#include "hostsdk/hs_dialog.h"

class SoundInput_Ask_Channel_Dialog : public GeDialog {
 public:
  explicit SoundInput_Ask_Channel_Dialog(LONG channels) : channel_count(channels) {}

  // Loads the layout for the channel count (2 to 8); FALSE for any other.
  Bool CreateLayout() override;
  // A channel button sets its channel, cancel sets 0, anything else -1;
  // every command closes the dialog.
  Bool Command(LONG id, const BaseContainer& msg) override;

  LONG channel_count = 0;
  LONG result = -1;  // -1 no choice, 0 cancel, 1 to 8 the chosen channel
};
