/*
 * Shows a modal info dialog for a command. A user area draws a picture from the res folder, and
 * three button groups load a layout file, open the maker's web page or open the manual; a menu
 * entry opens the web page too. Misc_command::Execute opens the dialog, and the host calls
 * CreateLayout to build it and Command for each click. Every handled action closes the dialog
 * afterwards. Texts, the picture name and the web address all come from the module's string table.
 */
#include "object/commands/gravitation_info.h"

#include <sys/stat.h>

#include <cstring>

#include "hostsdk/hs_shell.h"
#include "object/commands/info_manual.h"

namespace {

// String table IDs of the dialog's texts, the picture's file name, the web address and the
// manual's default language.
enum : LONG {
  title_string = 10049,
  layout_group_string = 10050,
  layout_button_string = 10051,
  menu_title_string = 10052,
  menu_web_page_string = 10053,
  web_group_string = 10056,
  web_button_string = 10057,
  manual_group_string = 10059,
  manual_button_string = 10060,
  picture_file_string = 10061,
  web_address_string = 10062,
  default_language_string = 10063,
};

constexpr LONG dialog_width = 500;
constexpr LONG dialog_height = 300;
constexpr LONG user_area_attach_flags = 4;
constexpr LONG group_layout_flags = 56;
constexpr LONG button_layout_flags = 16;
constexpr LONG group_border = 5;
constexpr LONG group_border_space = 4;

// stat makes sure a folder or a missing path of that name is never handed to the host loader.
bool is_regular_file(const Filename& file) {
  struct stat st {};
  return stat(file.GetString().c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The product's layout file; it is loaded only when it exists as a file of res.
void load_layout() {
  Filename layout = GeGetPluginPath() + Filename("res") + Filename("Brimwell Forge");
  // The file name is fixed in the code; only its lyt suffix is set here.
  layout.SetSuffix(String("lyt"));
  if (is_regular_file(layout)) LoadFile(layout);
}

// The maker's page, opened only as an https address.
void open_web_page() {
  const String address = GeLoadString(web_address_string);
  constexpr const char* scheme = "https://";
  const size_t scheme_length = std::strlen(scheme);
  // Refuses an empty address, one that holds only the scheme, and any address with another scheme.
  if (address.str().size() <= scheme_length || address.str().compare(0, scheme_length, scheme) != 0) return;
  GeOpenHTML(address);
}

// A titled, bordered group holding one button, labelled by string `label`, that sends `button` to
// Command.
void add_action_group(GeDialog& dlg, LONG title, LONG button, LONG label) {
  dlg.GroupBegin(0, group_layout_flags, 2, 2, GeLoadString(title), 0);
  dlg.GroupBorderSpace(group_border_space, group_border_space, group_border_space, group_border_space);
  dlg.GroupBorder(group_border);
  dlg.AddButton(button, button_layout_flags, 0, 0, GeLoadString(label));
  dlg.GroupEnd();
}

}  // namespace

Filename Get_userarea_bgd_pic_bitmap() {
  // The file name comes from the string table, and its suffix is always set to tif.
  Filename picture = GeGetPluginPath() + Filename("res") + Filename(GeLoadString(picture_file_string));
  picture.SetSuffix(String("tif"));
  return picture;
}

Bool T_userarea_bgd_pic::Init() {
  // The host may initialise the area at every opening: the picture is loaded afresh.
  BaseBitmap::Free(picture);
  picture = BaseBitmap::Alloc();
  if (!picture) return FALSE;
  if (picture->Init(Get_userarea_bgd_pic_bitmap()) == BITMAP_LOADED) return TRUE;
  // A failed load leaves picture null, so GetMinSize and DrawMsg then do nothing.
  BaseBitmap::Free(picture);
  return FALSE;
}

Bool T_userarea_bgd_pic::GetMinSize(LONG& w, LONG& h) {
  if (!picture) return FALSE;
  // The area asks for exactly the picture's size.
  w = picture->GetBw();
  h = picture->GetBh();
  return TRUE;
}

void T_userarea_bgd_pic::DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer&) {
  if (!picture) return;
  const LONG w = picture->GetBw(), h = picture->GetBh();
  // Drawing goes through an off-screen buffer; the rectangle covers the whole area before the
  // picture is drawn at its top left, with source and target both w by h.
  OffScreenOn();
  DrawRectangle(x1, y1, x2, y2);
  DrawBitmap(picture, 0, 0, w, h, 0, 0, w, h, BMP_NORMALSCALED);
}

Bool Misc_command_dialogA::CreateLayout() {
  SetTitle(GeLoadString(title_string));
  // The user area is added first, then attached to picture_area, which draws into it.
  AddUserArea(picture_area_id, 0);
  AttachUserArea(picture_area, picture_area_id, user_area_attach_flags);
  add_action_group(*this, layout_group_string, load_layout_button, layout_button_string);
  add_action_group(*this, web_group_string, web_page_button, web_button_string);
  add_action_group(*this, manual_group_string, manual_button, manual_button_string);
  // The menu bar is built again from nothing each time the layout is created.
  MenuFlushAll();
  MenuSubBegin(GeLoadString(menu_title_string));
  MenuAddString(web_page_menu_entry, GeLoadString(menu_web_page_string));
  MenuSubEnd();
  MenuFinished();
  return GeDialog::CreateLayout();
}

Bool Misc_command_dialogA::Command(LONG id, const BaseContainer& msg) {
  switch (id) {
    case load_layout_button: load_layout(); break;
    case web_page_menu_entry:
    // The menu entry and the button share one action.
    case web_page_button: open_web_page(); break;
    case manual_button: info_open_manual(GeGetPluginPath(), GeLoadString(default_language_string)); break;
    // IDs not handled here go to the base class and do not close the dialog.
    default: return GeDialog::Command(id, msg);
  }
  Close();
  return TRUE;
}

Bool Misc_command::Execute(BaseDocument*) {
  return dialog.Open(DLG_TYPE_MODAL, plugin_id, -1, -1, dialog_width, dialog_height);
}

// The command is enabled in every document.
LONG Misc_command::GetState(BaseDocument*) { return CMD_ENABLED; }

// The dialog restores its layout under the same plugin_id that Execute opens it with.
Bool Misc_command::RestoreLayout(void* secret) { return dialog.RestoreLayout(plugin_id, 0, secret); }
