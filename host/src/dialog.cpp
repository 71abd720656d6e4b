// The headless dialog: layout calls build a gadget list; values live in it.
#include <algorithm>

#include "dialog_script.h"
#include "hostctl/dialogs.h"
#include "scene_internal.h"

namespace {

// Dialogs that are open, in the order they were opened; Close and the destructor remove them.
std::vector<GeDialog*>& OpenDialogs() {
  static std::vector<GeDialog*> dialogs;
  return dialogs;
}

// Pairs of plugin ID and dialog. Several dialogs may share an ID, and FindOpenDialog answers the
// earliest one still listed.
std::vector<std::pair<LONG, GeDialog*>>& DialogIds() {
  static std::vector<std::pair<LONG, GeDialog*>> ids;
  return ids;
}

// Removes every entry for dlg from both lists, so a second call, or a call for a dialog never
// opened, has no effect.
void Forget(GeDialog* dlg) {
  auto& open = OpenDialogs();
  open.erase(std::remove(open.begin(), open.end(), dlg), open.end());
  auto& ids = DialogIds();
  ids.erase(std::remove_if(ids.begin(), ids.end(), [dlg](const auto& e) { return e.second == dlg; }), ids.end());
}

}  // namespace

// Answers the node only when it belongs to doc; an empty link or a node in another document gives
// null.
BaseList2D* LinkBoxGui::GetLink(const BaseDocument* doc) const {
  BaseList2D* node = link_.ForceGetLink();
  if (!node) return nullptr;
  return node->GetDocument() == doc ? node : nullptr;
}

Bool LinkBoxGui::SetLink(BaseList2D* node) {
  link_.SetLink(node);
  return TRUE;
}

GeDialog::~GeDialog() { Forget(this); }

Bool GeDialog::CreateLayout() { return TRUE; }
Bool GeDialog::InitValues() { return TRUE; }
Bool GeDialog::Command(LONG, const BaseContainer&) { return TRUE; }
Bool GeDialog::Message(const BaseContainer&, BaseContainer&) { return TRUE; }

// The gadgets, group stack and title are cleared before CreateLayout, so reopening does not
// duplicate gadgets. A failing CreateLayout leaves the dialog closed and unlisted. Forget before
// the push keeps a reopened dialog listed once. The result of InitValues is ignored, and a modal
// dialog returns only after RunModal.
Bool GeDialog::Open(LONG type, LONG plugin_id, LONG, LONG, LONG, LONG) {
  gadgets_.clear();
  open_groups_.clear();
  title_ = String();
  if (!CreateLayout()) return FALSE;
  open_ = true;
  open_type_ = type;
  Forget(this);
  OpenDialogs().push_back(this);
  DialogIds().push_back({plugin_id, this});
  InitValues();
  if (type == DLG_TYPE_MODAL) RunModal();
  return TRUE;
}

// Feeds scripted command IDs to Command until the queue is empty or a command closes the dialog,
// then closes it if it is still open.
void GeDialog::RunModal() {
  LONG id = 0;
  while (open_ && hostctl::internal::PopDialogCommand(id)) Command(id, BaseContainer());
  if (open_) Close();
}

Bool GeDialog::Close() {
  open_ = false;
  Forget(this);
  return TRUE;
}

Bool GeDialog::SetTitle(const String& title) {
  title_ = title;
  return TRUE;
}

Bool GeDialog::Add(DialogGadget gadget) {
  // The gadget's group is the index in gadgets_ of the innermost open group, or -1 at the top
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
  // The group just added becomes the parent of every gadget added until the matching GroupEnd.
  open_groups_.push_back(static_cast<LONG>(gadgets_.size()) - 1);
  return TRUE;
}

Bool GeDialog::GroupEnd() {
  // An unbalanced GroupEnd answers FALSE and changes nothing.
  if (open_groups_.empty()) return FALSE;
  open_groups_.pop_back();
  return TRUE;
}

// These spacing calls store nothing; they only report whether a group is open.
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
  // Entries go only to combo boxes, appended in order with duplicates kept.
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
  // Only the link box is supported. The gadget holds the LinkBoxGui through a shared_ptr, so the
  // returned pointer stays valid when gadgets_ reallocates, until the next Open clears the list.
  if (plugin_id != CUSTOMGUI_LINKBOX) return nullptr;
  DialogGadget g = MakeGadget(id, GadgetKind::LinkBox, flags, w, name);
  g.link = std::make_shared<LinkBoxGui>();
  LinkBoxGui* box = g.link.get();
  Add(std::move(g));
  return box;
}

// Answers the first non-static gadget with this ID; static texts are skipped, so a label may share
// an ID with its control.
DialogGadget* GeDialog::FindGadget(LONG id) {
  auto it = std::find_if(gadgets_.begin(), gadgets_.end(),
                         [id](const DialogGadget& g) { return g.id == id && g.kind != GadgetKind::Static; });
  return it == gadgets_.end() ? nullptr : &*it;
}

const DialogGadget* GeDialog::FindGadget(LONG id) const { return const_cast<GeDialog*>(this)->FindGadget(id); }

// The range is only stored here; SetGadgetLong is what clamps against it.
Bool GeDialog::SetLong(LONG id, LONG value, LONG min, LONG max) {
  DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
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
  // Booleans are stored as 0 or 1 in value; GetBool counts any nonzero value as true.
  g->value = value ? 1 : 0;
  return TRUE;
}

Bool GeDialog::GetBool(LONG id, Bool& value) const {
  const DialogGadget* g = FindGadget(id);
  if (!g) return FALSE;
  value = g->value != 0;
  return TRUE;
}

namespace hostctl {

Bool ExecuteCommand(LONG id, BaseDocument* doc) {
  const RegistryCall* call = FindPlugin(id);
  // Only a registration made as a command plugin and holding a command object can be executed.
  if (!call || call->function != RegistryFunction::kRegisterCommandPlugin || !call->command) return FALSE;
  return const_cast<CommandData*>(call->command)->Execute(doc);
}

GeDialog* FindOpenDialog(LONG plugin_id) {
  for (const auto& [id, dlg] : DialogIds()) {
    if (id == plugin_id) return dlg;
  }
  return nullptr;
}

Bool SetGadgetLong(GeDialog& dlg, LONG id, LONG value) {
  DialogGadget* g = dlg.FindGadget(id);
  if (!g) return FALSE;
  // Clamps to the gadget's range, so with min 0 and max 10 a value of 15 becomes 10, then sends
  // Command as a user edit would.
  g->value = std::clamp(value, g->min, g->max);
  return dlg.Command(id, BaseContainer());
}

Bool SetGadgetLink(GeDialog& dlg, LONG id, BaseList2D* node) {
  DialogGadget* g = dlg.FindGadget(id);
  if (!g || !g->link) return FALSE;
  g->link->SetLink(node);
  return dlg.Command(id, BaseContainer());
}

// The gadget's existence is not checked; the ID goes straight to Command.
Bool PressGadget(GeDialog& dlg, LONG id) { return dlg.Command(id, BaseContainer()); }

}  // namespace hostctl
