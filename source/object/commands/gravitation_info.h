// The info command and its help dialog: a picture from the module's folder and
// three actions (load the product's window layout, open the maker's web page,
// open the manual in the user's language).
#pragma once

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_nodedata.h"
#include "object/framework/plugin_ids.h"

// The picture file: the plug-in folder, "res", the name of string 10061, suffix "tif".
Filename Get_userarea_bgd_pic_bitmap();

// The dialog's background picture, drawn at its natural size at the top left.
class T_userarea_bgd_pic : public GeUserArea {
 public:
  T_userarea_bgd_pic() = default;
  ~T_userarea_bgd_pic() override { BaseBitmap::Free(picture); }

  Bool Init() override;
  Bool InitValues() override { return TRUE; }
  Bool GetMinSize(LONG& w, LONG& h) override;
  void Sized(LONG, LONG) override {}
  void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg) override;

  BaseBitmap* picture = nullptr;  // null until the area is initialised, and when the picture does not load
};

class Misc_command_dialogA : public GeDialog {
 public:
  static constexpr LONG picture_area_id = 1985098902;
  static constexpr LONG load_layout_button = 4096;
  static constexpr LONG web_page_menu_entry = 8192;
  static constexpr LONG web_page_button = 12288;
  static constexpr LONG manual_button = 20480;

  Bool CreateLayout() override;
  Bool Command(LONG id, const BaseContainer& msg) override;

  T_userarea_bgd_pic picture_area;
};

class Misc_command : public CommandData {
 public:
  static constexpr LONG plugin_id = plugin_ids::info_command;

  Bool Execute(BaseDocument* doc) override;
  LONG GetState(BaseDocument* doc) override;
  Bool RestoreLayout(void* secret) override;

  Misc_command_dialogA dialog;
};
