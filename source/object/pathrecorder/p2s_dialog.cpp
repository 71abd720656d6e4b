// The path-to-spline dialog: its layout, start values and the handling of
// every gadget; each press works on a fresh run record.
#include <limits>

#include "hostsdk/hs_draw.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_resource.h"
#include "my_standards/core/susi0_entry.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "object/pathrecorder/p2s_run.h"

namespace {

constexpr LONG static_flags = 16;
constexpr LONG field_flags = 8;
constexpr LONG field_width = 320;
constexpr LONG group_flags = 36;
constexpr LONG titled_group_flags = static_cast<LONG>(0x80000000);
constexpr LONG button_width = 120;
// Used as both bounds when a restore object is loaded, so stored values are shown without
// clamping.
constexpr LONG widest = std::numeric_limits<LONG>::max();

// Returns node data only for an object of the restore type, and null for null or any other object.
Trestore4p2s* restore_data(BaseObject* op) {
  return op && op->GetType() == Trestore4p2s::plugin_id ? dynamic_cast<Trestore4p2s*>(op->GetNodeData()) : nullptr;
}

// The frame of a document time selector: 1 the first, 2 the last frame, by
// the module's one frame rule, which keeps any time within the LONG range.
LONG read_doc_time(BaseDocument* doc, LONG which) {
  // Selector 1 is passed on as 2 and selector 2 as 3; any other value passes 0.
  return doc_get_doctime_frame(doc, 0, which == 1 ? 2 : which == 2 ? 3 : 0);
}

}  // namespace

// Builds an outer one-column group holding three titled settings groups and a row of three
// buttons. Every GroupBegin is closed by the GroupEnd that follows its contents.
Bool T_P2S_MainDialog::CreateLayout() {
  SetTitle(GeLoadString(10028));
  GroupBegin(0, group_flags, 1, 0, String("Group2"), 0);
  // Each settings group has two columns, so each label and its field share a row.
  auto settings_group = [&](LONG title) {
    GroupBegin(0, group_flags, 2, 3, GeLoadString(title), titled_group_flags);
    GroupSpace(10, 0);
    GroupBorderSpace(10, 10, 10, 10);
    GroupBorder(static_cast<LONG>(0x80000001));
  };
  auto label = [&](LONG text) { AddStaticText(0, static_flags, 0, 0, GeLoadString(text), 0); };
  BaseContainer link_settings;
  // The same link settings are used for all five link boxes.
  link_settings.SetBool(10000, FALSE);
  auto link = [&](LONG id) {
    return static_cast<LinkBoxGui*>(
        AddCustomGui(id, CUSTOMGUI_LINKBOX, String(), field_flags, field_width, 0, link_settings));
  };
  settings_group(10029);
  label(10030);
  source_box = link(p2s_gadget_source);
  label(10031);
  AddComboBox(p2s_gadget_mode, field_flags);
  // The mode choices 1 to 3 take their labels from strings 10032 to 10034.
  for (LONG mode = 1; mode <= 3; ++mode) AddChild(p2s_gadget_mode, mode, GeLoadString(10031 + mode));
  label(10035);
  AddEditNumberArrows(p2s_gadget_first_frame, field_flags, field_width);
  label(10036);
  AddEditNumberArrows(p2s_gadget_last_frame, field_flags, field_width);
  // The count button stands in the label column, beside the sample-count field.
  AddButton(p2s_gadget_count_button, static_flags, 0, 0, GeLoadString(10037));
  AddEditNumberArrows(p2s_gadget_sample_count, field_flags, field_width);
  label(10038);
  AddCheckbox(p2s_gadget_one_spline, field_flags, 0, 0, String());
  label(10048);
  AddCheckbox(p2s_gadget_growth, field_flags, 0, 0, String());
  GroupEnd();
  settings_group(10039);
  label(10040);
  reference_box = link(p2s_gadget_reference);
  GroupEnd();
  settings_group(10041);
  label(10042);
  pattern_root_box = link(p2s_gadget_pattern_root);
  label(10043);
  pattern_spline_box = link(p2s_gadget_pattern_spline);
  label(10044);
  pattern_unit_box = link(p2s_gadget_pattern_unit);
  GroupEnd();
  GroupBegin(0, 0, 3, 1, String(), 0);
  AddButton(p2s_gadget_create, static_flags, button_width, 0, GeLoadString(10045));
  AddButton(p2s_gadget_close, field_flags, button_width, 0, GeLoadString(10046));
  AddButton(p2s_gadget_store, field_flags, button_width, 0, GeLoadString(10047));
  GroupEnd();
  GroupEnd();
  return TRUE;
}

Bool T_P2S_MainDialog::InitValues() {
  BaseDocument* doc = GetActiveDocument();
  BaseObject* active = doc ? doc->GetActiveObject() : nullptr;
  // The active object becomes the preselected source.
  if (active && source_box) source_box->SetLink(active);
  if (doc) {
    const LONG start = read_doc_time(doc, 1);
    const LONG end = read_doc_time(doc, 2);
    // Both frame fields are limited to the document's range. The sample count starts at
    // frame_count over that range and is limited to 1 through p2s_max_samples.
    SetLong(p2s_gadget_first_frame, start, start, end);
    SetLong(p2s_gadget_last_frame, end, start, end);
    SetLong(p2s_gadget_sample_count, frame_count(start, end), 1, p2s_max_samples);
    SetBool(p2s_gadget_one_spline, FALSE);
    SetBool(p2s_gadget_growth, TRUE);
  }
  // The mode is set even without a document, so the combo box always shows a choice.
  SetLong(p2s_gadget_mode, p2s_mode_elements_only);
  // If the active object is a restore object, a source change is simulated so its stored settings
  // load at once.
  if (restore_data(active)) Command(p2s_gadget_source, BaseContainer());
  return TRUE;
}

Bool T_P2S_MainDialog::Message(const BaseContainer& msg, BaseContainer& result) {
  const LONG id = msg.GetId();
  // These two message IDs are answered TRUE without being passed on; all others go to
  // GeDialog::Message.
  if (id == -10003 || id == MSG_DESCRIPTION_CHECKDRAGANDDROP) return TRUE;
  return GeDialog::Message(msg, result);
}

Bool T_P2S_MainDialog::Command(LONG id, const BaseContainer& msg) {
  switch (id) {
    // A change in any link box tries to load settings, and this succeeds only if the newly linked
    // object is a restore object. The record is local and is discarded afterwards.
    case p2s_gadget_source:
    case p2s_gadget_reference:
    case p2s_gadget_pattern_root:
    case p2s_gadget_pattern_spline:
    case p2s_gadget_pattern_unit: {
      T_P2S_parms record;
      fill_T_P2S_parms_record_from_restoreobj(msg, record, id);
      break;
    }
    case p2s_gadget_count_button: {
      LONG first = 0, last = 0;
      GetLong(p2s_gadget_first_frame, first);
      GetLong(p2s_gadget_last_frame, last);
      // The sample count is recomputed from whatever the frame fields hold now.
      SetLong(p2s_gadget_sample_count, frame_count(first, last), 1, p2s_max_samples);
      break;
    }
    case p2s_gadget_close:
      Close();
      break;
    case p2s_gadget_create:
      create();
      break;
    case p2s_gadget_store:
      store_settings();
      break;
    default:
      break;
  }
  return TRUE;
}

LinkBoxGui* T_P2S_MainDialog::link_box(LONG gadget) const {
  switch (gadget) {
    case p2s_gadget_source:
      return source_box;
    case p2s_gadget_reference:
      return reference_box;
    case p2s_gadget_pattern_root:
      return pattern_root_box;
    case p2s_gadget_pattern_spline:
      return pattern_spline_box;
    case p2s_gadget_pattern_unit:
      return pattern_unit_box;
    default:
      return nullptr;
  }
}

void T_P2S_MainDialog::read_settings(T_P2S_parms& p) {
  p.doc = GetActiveDocument();
  // A missing box or document yields a null link. The source keeps both the node and its object,
  // while the other links keep only the object.
  auto node = [&](LinkBoxGui* box) { return box && p.doc ? box->GetLink(p.doc) : nullptr; };
  auto linked = [&](LinkBoxGui* box) { return p2s_object_of(node(box)); };
  p.source_node = node(source_box);
  p.source = p2s_object_of(p.source_node);
  GetLong(p2s_gadget_first_frame, p.start_frame);
  GetLong(p2s_gadget_last_frame, p.end_frame);
  GetLong(p2s_gadget_sample_count, p.sample_count);
  GetBool(p2s_gadget_one_spline, p.one_spline);
  GetBool(p2s_gadget_growth, p.add_growth);
  p.reference = linked(reference_box);
  GetLong(p2s_gadget_mode, p.mode);
  p.pattern_root = linked(pattern_root_box);
  p.pattern_spline = linked(pattern_spline_box);
  p.pattern_unit = linked(pattern_unit_box);
}

LONG T_P2S_MainDialog::get_P2S_mode_and_init_mem_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab) {
  read_settings(p);
  // Settings are read before the run begins, so p2s_begin_run sees the dialog's current values.
  // create treats only a positive answer as ready, and store_settings rejects only a negative one.
  return p2s_begin_run(p, tab, GetHostVersionfromsplinectrl(0));
}

LONG T_P2S_MainDialog::get_P2S_coordinates_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab) {
  return p2s_sample_run(p, tab);
}

LONG T_P2S_MainDialog::get_P2S_after_coordinates_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab) {
  return p2s_after_run(p, tab);
}

LONG T_P2S_MainDialog::get_P2S_splineobjects_from_dialogsettings(T_P2S_parms& p, Tobjpos_tab*& tab) {
  return p2s_build_splines(p, tab);
}

void T_P2S_MainDialog::create() {
  T_P2S_parms p;
  Tobjpos_tab* tab = nullptr;
  // Each step runs only if the one before it succeeded. The one-spline build replaces the
  // per-element build.
  if (get_P2S_mode_and_init_mem_from_dialogsettings(p, tab) > 0 && get_P2S_coordinates_from_dialogsettings(p, tab) &&
      get_P2S_after_coordinates_from_dialogsettings(p, tab)) {
    if (p.one_spline) {
      p2s_build_one_spline(p, tab);
    } else {
      get_P2S_splineobjects_from_dialogsettings(p, tab);
    }
  }
  // The run is ended in every case, including when it fails to begin.
  p2s_end_run(p, tab);
}

void T_P2S_MainDialog::store_settings() {
  T_P2S_parms p;
  Tobjpos_tab* tab = nullptr;
  // A run is begun only to fill the record and learn whether the settings are usable; it ends
  // before any sampling.
  const LONG r = get_P2S_mode_and_init_mem_from_dialogsettings(p, tab);
  p2s_end_run(p, tab);
  if (r < 0) return;
  BaseObject* op = BaseObject::Alloc(Trestore4p2s::plugin_id);
  if (!op) return;
  // The restore object is inserted at the top of the document before its container is filled.
  p.doc->InsertObject(op, nullptr, nullptr);
  p.doc->Message(MSG_UPDATE);
  EventAdd(EVENT_0);
  if (Trestore4p2s* data = restore_data(op)) data->dialog_2_object_fill(op, p, 99);
}

Bool T_P2S_MainDialog::fill_T_P2S_parms_record_from_restoreobj(const BaseContainer&, T_P2S_parms& p, LONG gadget) {
  Tobjpos_tab* tab = nullptr;
  // Beginning and ending a run fills p with the dialog's current settings and document; the
  // restore object then overwrites the fields it stores.
  get_P2S_mode_and_init_mem_from_dialogsettings(p, tab);
  p2s_end_run(p, tab);
  LinkBoxGui* box = link_box(gadget);
  if (!box || !p.doc) return FALSE;
  BaseObject* op = p2s_object_of(box->GetLink(p.doc));
  Trestore4p2s* data = restore_data(op);
  if (!data) return FALSE;
  data->object_2_dialog_fill(op, p, 0);
  // These bounds also replace the limits set by InitValues for any later editing of these fields.
  SetLong(p2s_gadget_first_frame, p.start_frame, -widest, widest);
  SetLong(p2s_gadget_last_frame, p.end_frame, -widest, widest);
  SetLong(p2s_gadget_sample_count, p.sample_count, -widest, widest);
  SetLong(p2s_gadget_mode, p.mode, -widest, widest);
  SetBool(p2s_gadget_one_spline, p.one_spline);
  SetBool(p2s_gadget_growth, p.add_growth);
  // The source box gets back the stored node, not the object derived from it.
  source_box->SetLink(p.source_node);
  reference_box->SetLink(p.reference);
  pattern_root_box->SetLink(p.pattern_root);
  pattern_spline_box->SetLink(p.pattern_spline);
  pattern_unit_box->SetLink(p.pattern_unit);
  return TRUE;
}
