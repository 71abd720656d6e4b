/*
 * Runs one path-to-spline recording over a shared T_P2S_parms record. p2s_begin_run chooses a
 * provider by source type and makes the position table. p2s_sample_run then steps the document
 * time through each sample, executes the document, and writes every element's position and the
 * reference object's matrix into one row. p2s_after_run maps the recorded positions into the
 * reference's space, and p2s_end_run frees the table and the capture arrays, also when begin
 * fails. The path scene hook gets a pointer to the record only while it is armed for a single
 * execution.
 */
#include "object/pathrecorder/p2s_run.h"

#include <algorithm>
#include <new>

#include "hostsdk/hs_draw.h"
#include "hostsdk/hs_message.h"
#include "hostsdk/hs_particle.h"
#include "hostsdk/hs_particlesystem.h"
#include "hostsdk/hs_scenehook.h"
#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_doctime.h"
#include "object/glue/glue_selection.h"
#include "object/pathrecorder/gravitation_p2s.h"
#include "object/pathrecorder/p2s_providers.h"

namespace {

// An object type the provider choice refuses outright, before the object is asked by message.
constexpr LONG host_type_refused = 1005299;
constexpr LONG vorlix_type = 1027654;
// API versions above this get the V14 particle provider; this one and lower get the older one.
constexpr LONG newest_old_particle_api = 14024;

// A restore object may hold any numbers: the run keeps to the dialog's sample
// range and to the document's frames.
void keep_to_limits(T_P2S_parms& p) {
  // A zero or negative count becomes 1, and a count above p2s_max_samples becomes p2s_max_samples,
  // so the table always has at least one row.
  p.sample_count = std::clamp<LONG>(p.sample_count, 1, p2s_max_samples);
  p.start_frame = doc_clamp_frame(p.doc, p.start_frame);
  p.end_frame = doc_clamp_frame(p.doc, p.end_frame);
}

// Null without a document, without the hook, or when the hook's node data is not a
// TSceneHook_p2s_A (dynamic_cast).
TSceneHook_p2s_A* run_hook(const T_P2S_parms& p) {
  BaseSceneHook* hook = p.doc ? p.doc->FindSceneHook(TSceneHook_p2s_A::plugin_id) : nullptr;
  return hook ? dynamic_cast<TSceneHook_p2s_A*>(hook->GetNodeData()) : nullptr;
}

// Only the host emitter reports particles; any other source, or null, counts 0.
LONG particle_count(BaseObject* source) {
  return source && source->GetType() == HOST_OBJECT_EMITTER ? static_cast<ParticleObject*>(source)->GetParticleCount()
                                                            : 0;
}

// Arms the hook for one execution when the provider reads the capture; the
// capture arrays grow to the particles that will live, so no capture is cut.
TSceneHook_p2s_A* arm_hook(T_P2S_parms& p) {
  // Only when the provider asks for the emitter hook mode and there is a source; otherwise the
  // execution runs without the hook.
  if (p.provider->tap4o_func_getobjask_hookmode(p, -1, -1, nullptr) != p2s_hook_mode_emitter || !p.source) {
    return nullptr;
  }
  TSceneHook_p2s_A* hook = run_hook(p);
  if (!hook) return nullptr;
  p.hook_done = 0;
  p.grow_capture(particle_count(p.source));
  // When the capture could not be grown, the hook stays unarmed.
  if (!p.capture_allocated) return nullptr;
  // While armed, the hook reads the mode, the source and the record through hook_parms, so
  // disarm_hook must follow the execution before p goes away.
  hook->hook_mode = p2s_hook_mode_emitter;
  hook->hook_source = p.source;
  hook->hook_parms = &p;
  hook->armed = 1;
  return hook;
}

void disarm_hook(T_P2S_parms& p, TSceneHook_p2s_A* hook) {
  // A null hook was never armed, so there is nothing to undo.
  if (!hook) return;
  hook->armed = 0;
  hook->hook_parms = nullptr;
  p.hook_done = 0;
}

// A new cleared column at the column count (add_spalte makes and clears it),
// counted when it could be made.
Bool add_column(Tobjpos_tab* tab) { return tab->add_spalte(); }

// A new element's column: invalid placeholder cells before its first sample,
// and its name.
void open_element_column(T_P2S_parms& p, Tobjpos_tab* tab, LONG j, LONG column, LONG sample, int& flag) {
  if (!add_column(tab)) return;
  const LVector placeholder(p2s_placeholder, p2s_placeholder, p2s_placeholder);
  // Rows before the first sample get flag 0 and the placeholder, so an element first seen at
  // sample 3 has rows 0 to 2 marked invalid.
  for (LONG r = 0; r < sample; ++r) tab->set_bool_and_vector(r, column, 0, placeholder);
  String name;
  p.provider->tap4o_func_getobjname(p, j, &name, &flag);
  tab->set_objname(column, name);
}

// In source-only mode only element 0 is recorded. A column is opened when the provider's reported
// index reaches past the columns: with columns 0 to 5, a reported 2 gives 2 + 4 >= 6.
void record_elements(T_P2S_parms& p, Tobjpos_tab* tab, LONG sample, double t) {
  const LONG n = p.provider->tap4o_func_getobjask_3(p, -1, -1, nullptr);
  const LONG elements = p.mode == p2s_mode_source_only ? 1 : n;
  LVector position;
  for (LONG j = 0; j < elements; ++j) {
    int flag = 0;
    LONG reported = 0;
    p.provider->tap4o_func_getobjpos2(p, j, t, &flag, &position, &reported);
    const LONG column = j + p2s_first_element_column;
    if (reported + p2s_first_element_column >= tab->get_spaltenzahl()) {
      open_element_column(p, tab, j, column, sample, flag);
    }
    // In elements-only mode element 0 is written with flag 0, so its cells count as invalid.
    if (p.mode == p2s_mode_elements_only && j == 0) flag = 0;
    tab->set_bool_and_vector(sample, column, flag, position);
  }
}

// The offset goes to column 0 and the axes to columns 1 to 3, all flagged 1; without a reference
// these cells stay as add_spalte cleared them.
void record_reference(const T_P2S_parms& p, Tobjpos_tab* tab, LONG sample) {
  if (!p.reference) return;
  const LMatrix m = p.reference->GetMg();
  tab->set_bool_and_vector(sample, 0, 1, m.off);
  tab->set_bool_and_vector(sample, 1, 1, m.v1);
  tab->set_bool_and_vector(sample, 2, 1, m.v2);
  tab->set_bool_and_vector(sample, 3, 1, m.v3);
}

// The time of sample i in seconds; a single sample lies at the first frame.
double sample_time(const T_P2S_parms& p, LONG i, Real fps) {
  // Linear between the first and last frame in seconds: 5 samples from frame 0 to 40 at 20 fps put
  // sample 2 at a = 0.5, giving 1.0 s.
  const double a = p.sample_count > 1 ? static_cast<double>(i) / (p.sample_count - 1) : 0.0;
  return p.start_frame / fps * (1.0 - a) + p.end_frame / fps * a;
}

LVector solve_in_frame(const LVector& o, const LVector& v1, const LVector& v2, const LVector& v3, const LVector& q,
                       bool& solved) {
  // Cramer's rule, with * as the dot and % as the cross product, so det is the triple product of
  // the axes. Example: o = (1,0,0), unit axes, q = (3,2,0) gives (2,2,0). When det is 0, q comes
  // back unchanged with solved false.
  const Real det = v1 * (v2 % v3);
  solved = det != 0.0;
  if (!solved) return q;
  const LVector d = q - o;
  return LVector(d * (v2 % v3) / det, v1 * (d % v3) / det, v1 * (v2 % d) / det);
}

}  // namespace

Task_parms_4_objects* p2s_particle_provider(LONG api_version) {
  if (api_version > newest_old_particle_api) return glob_Task_parms_4_objects_tidepart_obj_V14;
  return glob_Task_parms_4_objects_tidepart_obj;
}

LONG p2s_choose_provider(T_P2S_parms& p, LONG api_version) {
  // The source box takes any node: a selection tag is no source, and neither
  // is anything else that is no object.
  BaseList2D* linked = p.source_node ? p.source_node : p.source;
  // The link target is checked first when a source node is set. The order below matters: the
  // particle source and the emitter are never asked by message, while sweep, vorlix and selection
  // objects are asked first.
  if (is_selection_tag_type(check_glue_linkfeld_linkedlink(linked, 0)) || !p.source) return 0;
  BaseObject* source = p.source;
  const LONG type = source->GetType();
  if (type == HOST_OBJECT_TIDE_SOURCE) {
    p.provider = p2s_particle_provider(api_version);
    return 1;
  }
  if (type == HOST_OBJECT_EMITTER) {
    p.provider = glob_Task_parms_4_objects_oldemitter_obj;
    return 1;
  }
  if (type == host_type_refused) return 0;
  // Any other object refuses by echoing the refuse command back.
  if (send_private_objmsg(source, p2s_cmd_refuse) == p2s_cmd_refuse) return 0;
  if (type == plugin_ids::sweep_generator) {
    p.provider = glob_Task_parms_4_objects_supersweep_obj;
    return 1;
  }
  if (type == vorlix_type) {
    p.provider = glob_Task_parms_4_objects_vorlix_obj;
    return 1;
  }
  if (type == HOST_OBJECT_SELECTION) return 0;
  p.provider = glob_Task_parms_4_objects_normal_obj;
  return 1;
}

LONG p2s_begin_run(T_P2S_parms& p, Tobjpos_tab*& tab, LONG api_version) {
  tab = nullptr;
  // Negative codes tell a missing document (-1) from a missing source (-2); 0 means no recording.
  if (!p.doc) return -1;
  if (!p.source && !p.source_node) return -2;
  if (!p2s_choose_provider(p, api_version)) return 0;
  keep_to_limits(p);
  const LONG n = p.provider->tap4o_func_getobjcount(p, -1, -1, nullptr);
  // The nothrow allocation carries line and file; a null result ends the run with 0.
  tab = new (std::nothrow, __LINE__, __FILE__) Tobjpos_tab;
  if (!tab) return 0;
  tab->set_zeilenzahl(p.sample_count);
  if (!tab->make_leftarrays()) {
    // p2s_end_run frees the table, nulls tab and also frees the capture arrays.
    p2s_end_run(p, tab);
    return 0;
  }
  // A first estimate only: p2s_sample_run replaces it with the count of columns actually opened.
  p.element_count = p.mode == p2s_mode_source_only ? 1 : n + 1;
  return 1;
}

LONG p2s_sample_run(T_P2S_parms& p, Tobjpos_tab* tab) {
  // The user's time is restored after the loop.
  const BaseTime remembered = p.doc->GetTime();
  if (tab->get_zeilenzahl() > 0) {
    // The four reference columns exist only when there are rows, so element columns start at index
    // 4.
    for (LONG c = 0; c < p2s_first_element_column; ++c) add_column(tab);
  }
  const Real fps = p.doc->GetFps();
  const LONG rows = std::min(p.sample_count, tab->get_zeilenzahl());
  for (LONG i = 0; i < rows; ++i) {
    p.current_sample = i;
    const double t = sample_time(p, i, fps);
    tab->set_time_Real(i, t);
    p.doc->SetTime(BaseTime(t));
    // The provider's answer decides whether the execution builds caches.
    const Bool caches = p.provider->tap4o_func_getobjask_1(p, -1, -1, nullptr) == 1;
    TSceneHook_p2s_A* hook = nullptr;
    if (p.provider->tap4o_func_getobjask_0x44(p, -1, -1, nullptr) == 1) hook = arm_hook(p);
    p.doc->ExecutePasses(nullptr, TRUE, TRUE, caches, 0);
    disarm_hook(p, hook);
    // Called once after each execution, before the row is read.
    EventAdd(EVENT_0);
    record_elements(p, tab, i, t);
    record_reference(p, tab, i);
  }
  p.doc->SetTime(remembered);
  // A second execution without caches brings the scene back to the restored time.
  p.doc->ExecutePasses(nullptr, TRUE, TRUE, FALSE, 0);
  // For example, 7 columns give 3 elements.
  p.element_count = tab->get_spaltenzahl() - p2s_first_element_column;
  return 10;
}

LONG p2s_after_run(T_P2S_parms& p, Tobjpos_tab* tab) {
  // Without a reference, positions stay global; the answer is 99 either way.
  if (!p.reference) return 99;
  for (LONG r = 0; r < tab->get_zeilenzahl(); ++r) {
    int f = 0;
    LVector o, v1, v2, v3;
    // Only the vectors of the reference columns are used; their flags are overwritten and ignored.
    tab->get_bool_and_vector(r, 0, f, o);
    tab->get_bool_and_vector(r, 1, f, v1);
    tab->get_bool_and_vector(r, 2, f, v2);
    tab->get_bool_and_vector(r, 3, f, v3);
    for (LONG j = 0; j < p.element_count; ++j) {
      const LONG c = j + p2s_first_element_column;
      int flag = 0;
      LVector q;
      tab->get_bool_and_vector(r, c, flag, q);
      bool solved = false;
      const LVector mapped = solve_in_frame(o, v1, v2, v3, q, solved);
      // When the axes are degenerate, the cell keeps its global position and its flag.
      if (solved) tab->set_bool_and_vector(r, c, flag, mapped);
    }
  }
  return 99;
}

void p2s_end_run(T_P2S_parms& p, Tobjpos_tab*& tab) {
  // tab is nulled, so a second call is harmless; the capture is freed even without a table.
  if (tab) {
    tab->freemem();
    delete tab;
    tab = nullptr;
  }
  p.free_capture();
}
