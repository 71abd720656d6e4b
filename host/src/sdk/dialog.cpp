// The headless dialog: layout calls build a gadget list; values live in it.
#include <algorithm>

#include "dialog_script.h"
#include "registry_store.h"
#include "hostimpl/dialog_records.h"
#include "scene_internal.h"

namespace {

std::vector<GeDialog*>& OpenDialogs() {
  // The dialogs now open, in opening order; Close and the destructor remove them.
  static std::vector<GeDialog*> dialogs;
  return dialogs;
}

std::vector<std::pair<LONG, GeDialog*>>& DialogIds() {
  // Each open dialog with the plug-in ID it was opened under, handed to the controls by
  // OpenDialogIds.
  static std::vector<std::pair<LONG, GeDialog*>> ids;
  return ids;
}

// The dialog last opened under each plug-in ID, closed or not, while it exists.
std::vector<std::pair<LONG, GeDialog*>>& LastOpened() {
  static std::vector<std::pair<LONG, GeDialog*>> dialogs;
  return dialogs;
}

void ForgetLastOpened(const GeDialog* dlg) {
  auto& last = LastOpened();
  last.erase(std::remove_if(last.begin(), last.end(), [dlg](const auto& e) { return e.second == dlg; }), last.end());
}

// dlg is now the dialog last opened under plugin_id.
void NoteOpened(LONG plugin_id, GeDialog* dlg) {
  // Drops dlg's entry under any earlier ID, then any other dialog's under plugin_id, so each
  // dialog and each ID appears at most once: A opened under 5, then under 7, leaves just (7, A).
  ForgetLastOpened(dlg);
  auto& last = LastOpened();
  last.erase(std::remove_if(last.begin(), last.end(), [plugin_id](const auto& e) { return e.first == plugin_id; }),
             last.end());
  last.push_back({plugin_id, dlg});
}

std::vector<hostimpl::ModalStep>& ModalScript() {
  // Steps for the next modal Open to play; PlayScript takes them all.
  static std::vector<hostimpl::ModalStep> steps;
  return steps;
}

// Leaves LastOpened alone, so a closed dialog can still be found there; the destructor clears
// both.
void Forget(GeDialog* dlg) {
  auto& open = OpenDialogs();
  open.erase(std::remove(open.begin(), open.end(), dlg), open.end());
  auto& ids = DialogIds();
  ids.erase(std::remove_if(ids.begin(), ids.end(), [dlg](const auto& e) { return e.second == dlg; }), ids.end());
}

}  // namespace

BaseList2D* LinkBoxGui::GetLink(const BaseDocument* doc) const {
  BaseList2D* node = link_.ForceGetLink();
  if (!node) return nullptr;
  // A node of another document, or none, reads as null.
  return node->GetDocument() == doc ? node : nullptr;
}

Bool LinkBoxGui::SetLink(BaseList2D* node) {
  link_.SetLink(node);
  return TRUE;
}

GeDialog::~GeDialog() {
  Forget(this);
  ForgetLastOpened(this);
}

Bool GeDialog::CreateLayout() { return TRUE; }
Bool GeDialog::InitValues() { return TRUE; }
Bool GeDialog::Command(LONG, const BaseContainer&) { return TRUE; }
Bool GeDialog::Message(const BaseContainer&, BaseContainer&) { return TRUE; }

Bool GeDialog::Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG w, LONG h, LONG sub_id) {
  // The opening is recorded even when CreateLayout fails.
  hostimpl::Openings().push_back({type, plugin_id, x, y, w, h, sub_id});
  // A reopened dialog rebuilds its layout from scratch, so values set before are gone.
  gadgets_.clear();
  open_groups_.clear();
  menu_.clear();
  menu_depth_ = 0;
  title_ = String();
  if (!CreateLayout()) return FALSE;
  open_ = true;
  open_type_ = type;
  // Removed first so that a dialog opened twice is listed once.
  Forget(this);
  OpenDialogs().push_back(this);
  DialogIds().push_back({plugin_id, this});
  NoteOpened(plugin_id, this);
  InitValues();
  // A modal Open draws, plays the script and closes before returning; a non-modal one stays open.
  if (type != DLG_TYPE_MODAL) return TRUE;
  DrawUserAreas();
  PlayScript();
  Close();
  return TRUE;
}

void GeDialog::DrawUserAreas() {
  for (DialogGadget& g : gadgets_) {
    GeUserArea* ua = g.user_area;
    if (!ua) continue;
    ua->InitValues();
    LONG w = 0, h = 0;
    // A failed GetMinSize asks for a 0 by 0 canvas.
    if (!ua->GetMinSize(w, h)) w = h = 0;
    ua->ResizeCanvas(w, h);
    ua->Sized(ua->CanvasWidth(), ua->CanvasHeight());
    // Draws the whole canvas only when it has width: a 100 by 40 area gets DrawMsg(0, 0, 99, 39).
    if (ua->CanvasWidth() > 0) ua->DrawMsg(0, 0, ua->CanvasWidth() - 1, ua->CanvasHeight() - 1, BaseContainer());
  }
}

// Plays the scripted steps until one closes the dialog; the steps left are dropped.
void GeDialog::PlayScript() {
  std::vector<hostimpl::ModalStep> steps;
  // The shared script is emptied before playing, so a modal dialog opened by a step finds no
  // steps, and no step is played twice.
  steps.swap(ModalScript());
  for (const hostimpl::ModalStep& step : steps) {
    // Stops at any step that closed the dialog, whether a close step or a Command that called
    // Close.
    if (!open_) break;
    switch (step.kind) {
      case hostimpl::ModalStepKind::press: hostimpl::PressGadget(*this, step.id); break;
      case hostimpl::ModalStepKind::choose_menu: hostimpl::ChooseMenu(*this, step.id); break;
      case hostimpl::ModalStepKind::command: Command(step.id, BaseContainer()); break;
      case hostimpl::ModalStepKind::close: Close(); break;
    }
  }
}

Bool GeDialog::Close() {
  // Gadgets and their values stay, so they can still be read after closing; the LastOpened entry
  // stays too.
  open_ = false;
  Forget(this);
  return TRUE;
}

Bool GeDialog::SetTitle(const String& title) {
  title_ = title;
  return TRUE;
}

Bool GeDialog::Add(DialogGadget gadget) {
  // The gadget's group is the position in gadgets_ of the innermost open group, or -1 at the top
  // level.
  gadget.group = open_groups_.empty() ? -1 : open_groups_.back();
  gadgets_.push_back(std::move(gadget));
  return TRUE;
}

Bool GeDialog::GroupBegin(LONG id, LONG flags, LONG cols, LONG rows, const String& title, LONG group_flags) {
  DialogGadget g;
  g.id = id;
  g.kind = GadgetKind::Group;
  g.layout_flags = flags;
  g.columns = cols;
  g.rows = rows;
  g.label = title;
  g.group_flags = group_flags;
  Add(std::move(g));
  // Position of the group gadget just added, which later gadgets record until GroupEnd.
  open_groups_.push_back(static_cast<LONG>(gadgets_.size()) - 1);
  return TRUE;
}

Bool GeDialog::GroupEnd() {
  if (open_groups_.empty()) return FALSE;
  open_groups_.pop_back();
  return TRUE;
}

// The spacing and border values are not kept; these only report whether a group is open.
Bool GeDialog::GroupSpace(LONG, LONG) { return !open_groups_.empty(); }
Bool GeDialog::GroupBorderSpace(LONG, LONG, LONG, LONG) { return !open_groups_.empty(); }
Bool GeDialog::GroupBorder(LONG) { return !open_groups_.empty(); }

namespace {

DialogGadget MakeGadget(LONG id, GadgetKind kind, LONG flags, LONG width, const String& label) {
  DialogGadget g;
  g.id = id;
  g.kind = kind;
  g.layout_flags = flags;
  g.min_width = width;
  g.label = label;
  return g;
}

}  // namespace

Bool GeDialog::AddStaticText(LONG id, LONG flags, LONG w, LONG, const String& text, LONG) {
  return Add(MakeGadget(id, GadgetKind::Static, flags, w, text));
}

Bool GeDialog::AddComboBox(LONG id, LONG flags, LONG w, LONG) {
  return Add(MakeGadget(id, GadgetKind::ComboBox, flags, w, String()));
}

Bool GeDialog::AddChild(LONG id, LONG sub_id, const String& text) {
  DialogGadget* g = FindGadget(id);
  // Entries go only to a combo box already added under that ID.
  if (!g || g->kind != GadgetKind::ComboBox) return FALSE;
  g->entries.push_back({sub_id, text});
  return TRUE;
}

Bool GeDialog::AddEditNumberArrows(LONG id, LONG flags, LONG w, LONG) {
  return Add(MakeGadget(id, GadgetKind::Number, flags, w, String()));
}

Bool GeDialog::AddButton(LONG id, LONG flags, LONG w, LONG, const String& name) {
  return Add(MakeGadget(id, GadgetKind::Button, flags, w, name));
}

Bool GeDialog::AddCheckbox(LONG id, LONG flags, LONG w, LONG, const String& name) {
  return Add(MakeGadget(id, GadgetKind::Checkbox, flags, w, name));
}

void* GeDialog::AddCustomGui(LONG id, LONG plugin_id, const String& name, LONG flags, LONG w, LONG,
                             const BaseContainer&) {
  // Only link boxes are supported; any other custom GUI gives null.
  if (plugin_id != CUSTOMGUI_LINKBOX) return nullptr;
  DialogGadget g = MakeGadget(id, GadgetKind::LinkBox, flags, w, name);
  // The gadget owns the box through a shared_ptr, so the returned pointer survives gadgets_
  // growing, until the next Open clears the gadgets.
  g.link = std::make_shared<LinkBoxGui>();
  LinkBoxGui* box = g.link.get();
  Add(std::move(g));
  return box;
}

Bool GeDialog::AddUserArea(LONG id, LONG flags, LONG w, LONG) {
  return Add(MakeGadget(id, GadgetKind::UserArea, flags, w, String()));
}

Bool GeDialog::AttachUserArea(GeUserArea& ua, LONG id, LONG) {
  DialogGadget* g = FindGadget(id);
  if (!g || g->kind != GadgetKind::UserArea) return FALSE;
  // The area must initialise to be attached; the dialog keeps a pointer to it without owning it.
  if (!ua.Init()) return FALSE;
  g->user_area = &ua;
  return TRUE;
}

Bool GeDialog::MenuFlushAll() {
  menu_.clear();
  menu_depth_ = 0;
  return TRUE;
}

Bool GeDialog::MenuSubBegin(const String& title) {
  // A submenu's title sits at the current depth with ID 0; its items come one level deeper.
  menu_.push_back({0, title, menu_depth_});
  ++menu_depth_;
  return TRUE;
}

Bool GeDialog::MenuSubEnd() {
  if (menu_depth_ == 0) return FALSE;
  --menu_depth_;
  return TRUE;
}

Bool GeDialog::MenuAddString(LONG id, const String& text) {
  // ID 0 is refused, as it marks submenu titles.
  if (id == 0) return FALSE;
  menu_.push_back({id, text, menu_depth_});
  return TRUE;
}

// TRUE only when every MenuSubBegin has been matched by a MenuSubEnd.
Bool GeDialog::MenuFinished() { return menu_depth_ == 0; }

Bool GeDialog::RestoreLayout(LONG, LONG, void*) { return FALSE; }

DialogGadget* GeDialog::FindGadget(LONG id) {
  // Static texts are skipped, so one sharing an ID does not hide an input gadget; the first match
  // in layout order wins.
  auto it = std::find_if(gadgets_.begin(), gadgets_.end(),
                         [id](const DialogGadget& g) { return g.id == id && g.kind != GadgetKind::Static; });
  return it == gadgets_.end() ? nullptr : &*it;
}

const DialogGadget* GeDialog::FindGadget(LONG id) const { return const_cast<GeDialog*>(this)->FindGadget(id); }

Bool GeDialog::SetLong(LONG id, LONG value, LONG min, LONG max) {
  DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
  // The range is stored but the value is not clamped to it.
  g->value = value;
  g->min = min;
  g->max = max;
  return TRUE;
}

Bool GeDialog::GetLong(LONG id, LONG& value) const {
  const DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
  value = g->value;
  return TRUE;
}

Bool GeDialog::SetBool(LONG id, Bool value) {
  DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
  // Booleans share the value field as 1 or 0, so GetLong reads a checkbox too.
  g->value = value ? 1 : 0;
  return TRUE;
}

Bool GeDialog::GetBool(LONG id, Bool& value) const {
  const DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
  value = g->value != 0;
  return TRUE;
}

namespace hostimpl {

std::vector<std::pair<LONG, GeDialog*>>& OpenDialogIds() { return DialogIds(); }
std::vector<std::pair<LONG, GeDialog*>>& LastOpenedDialogs() { return LastOpened(); }
std::vector<hostimpl::ModalStep>& ModalScriptNow() { return ModalScript(); }

// Calls Command whether or not a gadget has that ID.
Bool PressGadget(GeDialog& dlg, LONG id) { return dlg.Command(id, BaseContainer()); }

Bool ChooseMenu(GeDialog& dlg, LONG id) {
  const auto& menu = dlg.Menu();
  const bool listed = std::any_of(menu.begin(), menu.end(), [id](const DialogMenuEntry& e) { return e.id == id; });
  // An ID absent from the menu list is refused without calling Command.
  return listed && dlg.Command(id, BaseContainer());
}

}  // namespace hostimpl
