// The info command and its help dialog.
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_nodedata.h"
#include "object/module/plugin_ids.h"

// The dialog's background picture.
class T_userarea_bgd_pic : public GeUserArea {
 public:
  T_userarea_bgd_pic() = default;
  ~T_userarea_bgd_pic() override { BaseBitmap::Free(picture); }

  BaseBitmap* picture = nullptr;  // null until the area is initialised
};

class Misc_command_dialogA : public GeDialog {
 public:
  T_userarea_bgd_pic picture_area;
};

class Misc_command : public CommandData {
 public:
  static constexpr LONG plugin_id = plugin_ids::info_command;
  Misc_command_dialogA dialog;
};
