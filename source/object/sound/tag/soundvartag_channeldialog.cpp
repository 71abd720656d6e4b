/*
 * Asks which channel of a multichannel sound file to load, and turns the pressed button into
 * result.
 */
#include "object/sound/tag/soundvartag_channeldialog.h"

namespace {

constexpr LONG layout_base = 500000;
constexpr LONG first_channel_command = 500100;
constexpr LONG cancel_command = 500108;

}  // namespace

Bool SoundInput_Ask_Channel_Dialog::CreateLayout() {
  result = -1;
  if (channel_count < 2 || channel_count > 8) return FALSE;
  return LoadDialogResource(layout_base + channel_count, nullptr, 0);
}

Bool SoundInput_Ask_Channel_Dialog::Command(LONG id, const BaseContainer& msg) {
  result = -1;
  // Channel buttons are numbered from 500100, so 500102 gives channel 3.
  if (id >= first_channel_command && id < cancel_command) result = id - first_channel_command + 1;
  if (id == cancel_command) result = 0;
  Close();
  return GeDialog::Command(id, msg);
}
