// The generator framework: the base class of the module's spline generators.
#pragma once

#include "hostsdk/hs_nodedata.h"
#include "hostsdk/hs_object.h"
#include "object/framework/gravitation_parmrec.h"
#include "object/framework/gravitation_sharedoutput.h"
#include "object/framework/plugin_ids.h"

struct Hgrid_record;
struct Tplugin_row;
struct Hrun_evaluateparms;

// The module's private object message: the module sends it to source objects
// to ask for their kind and to hand over paths.
inline constexpr LONG private_object_message = plugin_ids::path_to_spline_command;
// Sub-command of the private message: "are you one of the suite's special splines?"
inline constexpr LONG private_query_special_spline = 8192;

// Data of the private message, four signed 32-bit words.
struct Tprivate_message_record {
  LONG message_id;   // private_object_message
  LONG version;      // 1000
  LONG sub_command;
  LONG answer;       // 0 when sent; a receiver that handles the sub-command writes it here
};

// Internal IDs of the timing feature, the same for every generator that offers
// it; each such generator maps them onto its own description IDs and cycle
// values (translate_dia_id_intern_to_resfile and back).
enum : LONG {
  timing_id_mode = 4112,           // cycle: timing mode, 0 = off
  timing_id_start = 4128,          // real: start time in seconds
  timing_id_stop = 4144,           // real: stop time in seconds
  timing_id_before = 4160,         // cycle: behaviour before the start
  timing_id_after = 4176,          // cycle: behaviour after the stop
  timing_button_set_start = 4192,  // button: start time := document time
  timing_button_set_stop = 4208,   // button: stop time := document time
};
// Values of the timing cycles: 0, 16, 32, 48, 64 and 80. A mode of 0 is
// timing off; 16 as a behaviour means no output outside the time window.
enum : LONG {
  remap_none = 0,
  remap_continue = 16,
  remap_follow = 32,
  remap_clamp = 48,
  remap_loop = 64,
  remap_pingpong = 80,
};
// What the time buttons answer; callers ignore it.
inline constexpr LONG timing_button_answer = 8;

// The one priority of the grid generator and the seven of every other
// generator that joins the execution passes through the base class.
inline constexpr LONG grid_execution_priority = 5000;
inline constexpr LONG base_execution_priorities[] = {900, 1000, 2000, 3000, 4000, 5000, 5100};
// At this priority Execute sends its update message twice.
inline constexpr LONG double_update_priority = 1000;

// Contour evaluations that may run inside a top-level one on the same thread.
inline constexpr LONG evaluation_nesting_limit = 64;

// Parameters no generator lets the host store: setting them keeps the value.
inline constexpr LONG kept_parameter_ids[] = {10001, 73006};
// Parameters the grid generator always shows greyed.
inline constexpr LONG grid_greyed_parameter_ids[] = {600100, 800100, 600300, 800200};

// Common base of the module's spline generators, and the node data of the
// framework's own grid generator. Every host callback branches on the node's
// plug-in type; a subclass overrides only what it needs.
class Gravitation_ : public ObjectData {
 public:
  // The start and stop timing record of the timing feature; filled by the
  // generators that offer it before they evaluate.
  struct Hstart_stop_featuredaten {
    LONG mode = remap_none;
    Real start = 0.0;  // seconds
    Real stop = 0.0;   // seconds
    LONG before = 0;   // behaviour before the start
    LONG after = 0;    // behaviour after the stop

    // The document time x (seconds) remapped: unchanged inside the window,
    // held, looped, bounced or passed on outside it by mode and the two
    // sides. Users keep mode 0 unless start < stop.
    Real handle_time(Real x) const;
    // The remapped time as a fraction of the window from start to stop.
    Real handle_time_as_lambda(Real x) const;
    // TRUE when the generator is to build nothing at time x: outside the
    // window on a side set to remap_continue.
    Bool ask_empty_list(Real x) const;
  };

  // The framework's own generator, the grid generator.
  static constexpr LONG grid_plugin_id = plugin_ids::grid_generator;
  // Allocator of the grid generator: a Gravitation_ itself, or null.
  static NodeData* Alloc_fuer_SuperLoft();

  // --- Node lifecycle ---
  // Remembers the row of the node's type, for the questions that come
  // without a node; then the grid generator writes its defaults and every
  // other type answers TRUE. A subclass's Init calls it first.
  Bool Init(GeListNode* node) override;
  // Lets go of a kept output.
  void Free(GeListNode* node) override;
  // Generators keep nothing in the scene file beyond their parameter
  // container, which the host stores: Read consumes nothing, Write writes
  // nothing, and both answer TRUE.
  Bool Read(GeListNode* node, HyperFile* hf, LONG level) override;
  Bool Write(GeListNode* node, HyperFile* hf) override;
  // Copies the members this class declares into dest (when it is one),
  // except the pass record of a build under way, which belongs to the
  // source's build alone. Always TRUE.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override;

  // --- Descriptions, parameters, messages ---
  Bool GetDDescription(GeListNode* node, Description* description, DESCFLAGS_DESC& flags) override;
  Bool GetDParameter(GeListNode* node, const DescID& id, GeData& t_data, DESCFLAGS_GET& flags) override;
  Bool SetDParameter(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_SET& flags) override;
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  // The private query for special splines is answered only by a node of the
  // never-registered type 1018440. Beyond it the list generator answers TRUE
  // to everything and the grid generator hands its messages to Obvious_Message.
  Bool Message(GeListNode* node, LONG type, void* data) override;
  // The time buttons of the timing feature: with flag 0 and command 4192
  // (4208) it stores the document time in seconds under the description ID
  // the generator gives for the start (stop) time; a generator without that
  // mapping stores nothing. Always timing_button_answer.
  LONG ON_curve_what_MSG_DESCRIPTION_COMMAND(LONG flag, LONG unused, LONG command, GeListNode* node, void* data);

  // --- Evaluation ---
  Bool AddToExecution(BaseObject* op, PriorityList* list) override;
  // Marks the object dirty (matrix, data, cache) and sends it MSG_UPDATE, a
  // second time at priority 1000.
  LONG Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority, EXECUTIONFLAGS flags) override;
  // Marks the object dirty in its matrix, then in its data, on every call.
  void CheckDirty(BaseObject* op, BaseDocument* doc) override;
  // The host's cache or a new build, by the type's cache policy; null for a
  // type without build operation and when the build answers null.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
  // Null: the types that inherit it are no splines.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // Held for the lifetime of one contour evaluation. It is entered unless the
  // generator's contour is being evaluated already (an instance, or another
  // generator, leads back to it) or evaluation_nesting_limit evaluations run
  // inside each other on this thread. An evaluation whose scope is not
  // entered answers no spline, so that neither a loop in the scene nor a very
  // deep one runs the stack out.
  class ContourScope {
   public:
    explicit ContourScope(Gravitation_& generator);
    ~ContourScope();
    ContourScope(const ContourScope&) = delete;
    ContourScope& operator=(const ContourScope&) = delete;

    bool entered() const { return generator_ != nullptr; }

   private:
    Gravitation_* generator_ = nullptr;
  };
  // Reads a grid generator's settings from op's container; nothing for others.
  void process_user_settings(BaseObject* op);

  // --- The eight operations the framework adds ---
  virtual LONG Execute_alt(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG a, LONG b);  // 0
  virtual Bool Init_alt(GeListNode* node);                                                      // TRUE
  // TRUE: the generator lets its sound variation tag scrub along the timeline.
  virtual Bool tagcall_scrub_ok();
  // Clones the generator's tags, except the types its type leaves out, onto
  // the result, everything below it and everything that follows it; nothing
  // for a null result.
  virtual void handle_copy_tags(BaseObject* op, BaseObject* result);
  // FALSE: no timing feature. Callers pass 0.
  virtual Bool ask_curve_on_off_feature(LONG unused);
  // -1: no mapping between internal timing IDs and description IDs.
  virtual LONG translate_dia_id_intern_to_resfile(LONG internal_id);
  virtual LONG translate_dia_id_resfile_to_intern(LONG description_id);
  // The sound variation tag type of the row remembered at Init; -1 without
  // row, for a type without tag and for one that finds its tag by its
  // variant marker. Both arguments are ignored.
  virtual LONG grav_ask_get_soundidnum(LONG a, LONG b);

  // --- Questions one generator asks of another it meets in the scene ---
  // A sweep hands over a copy of this generator it placed: the placement's
  // path parameter as blend (discard 0), or blend -1 with discard 1. TRUE
  // when this generator takes hand-overs (the tween generator); FALSE here.
  virtual Bool accept_sweep_handover(LONG discard, Real blend);
  // The path-to-spline command's service (the growth and morph objects'); 0
  // here: no service.
  virtual LONG call_from_p2s_dia(BaseObject* op, LONG what, LONG unused, void* rec);
  // How many objects the path-to-spline command records of this generator's
  // result (the sweep's); 0 here.
  virtual LONG p2s_recorded_object_count() const;
  // Syncs the position of a tag lying on this generator with the generator's
  // settings `object` (the bend generator's; mode as its
  // tag_call_adjust_settings_A); nothing here.
  virtual void adjust_position_tag(BaseContainer* tag, const BaseContainer* object, LONG mode);

  // --- The grid generator's own operations ---
  Bool Obvious_Init(GeListNode* node);
  void Obvious_process_user_settings(BaseObject* op);
  Bool Obvious_Message(GeListNode* node, LONG type, void* data);
  BaseObject* Obvious_GetVirtualObjects_A_II(BaseObject* op, HierarchyHelp* hh);
  // The output of a grid nested in another one (op is the nested grid): built
  // once in the evaluation under way and kept, a copy of what was kept for
  // every later request in it. Outside any evaluation built each time.
  BaseObject* grid_nested_output(BaseObject* op);
  // The output the host asks op for: what a grid above op built in this
  // evaluation and kept, else a new build.
  BaseObject* grid_output_for_host(BaseObject* op, HierarchyHelp* hh);
  // Combines the pass results of one build by passes.kind; the tag is not read.
  BaseObject* Obvious_GetVirtualObjects_A_II_get_result_object(TgeneralParmRec& passes, LONG tag);

  // One pass of an output type: fills a work record, runs the core, releases
  // the record and answers the core's result (owned by the caller).
  using GridBuilder = BaseObject* (Gravitation_::*)(BaseObject* op, HierarchyHelp* hh, LONG a, void* p);
  // The pass loop every output handler shares: one pass per input segment,
  // the results combined by kind; null when the first pass builds nothing.
  BaseObject* grid_run_passes(BaseObject* op, HierarchyHelp* hh, LONG a, void* p, GridBuilder builder, LONG kind,
                              LONG tag);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_splinelist_handle(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                     void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_segmented_spline_handle(BaseObject* op, HierarchyHelp* hh,
                                                                           LONG a, void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handle(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                        void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_polygonobjekt_handleB(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                         void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_splinelist(BaseObject* op, HierarchyHelp* hh, LONG a, void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_segmented_spline(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                    void* p);
  BaseObject* Obvious_GetVirtualObjects_A_II_return_polygonobjekt(BaseObject* op, HierarchyHelp* hh, LONG a, void* p);
  // The values every builder writes into a fresh work record, from this
  // generator's settings and op's global matrix.
  void grid_fill_work_common(BaseObject* op, Hrun_evaluateparms& work);
  // The rest of a spline builder's pass: the core on the filled record, then
  // the record released, never freeing what is handed back.
  BaseObject* grid_spline_pass(BaseObject* op, HierarchyHelp* hh, LONG a, void* p, Hrun_evaluateparms& work);

  // The evaluation core of one pass: the grid, the U spline, the V spline and
  // the delivered result; work.result_code tells what was delivered.
  BaseObject* Obvious_GetVirtualObjects_A_II_handle_U_V_UV_list_or_segmented(BaseObject* op, HierarchyHelp* hh,
                                                                             LONG a, void* p, LONG mode,
                                                                             Hrun_evaluateparms& work);
  SplineObject* Obvious_GetVirtualObjects_A_II_build_segmented_U_splines(BaseObject* op, HierarchyHelp* hh, LONG a,
                                                                        LONG b, Hgrid_record* grid,
                                                                        Hrun_evaluateparms& work);
  // The grid of one pass into grid (work's grid record): 0 without input or
  // segment, or when memory runs out (what was taken then waits for the
  // record's release), else 1. The two LONG arguments are not read.
  LONG Obvious_GetVirtualObjects_A_II_comp_gridarray_newversion2(BaseObject* op, HierarchyHelp* hh, LONG a, LONG b,
                                                                 Hgrid_record* grid, Hrun_evaluateparms& work);
  // Input collection, segment grid and column list of the grid step. FALSE
  // when memory ran out; what was taken stays linked in grid, whole, for the
  // release of the work record (the input collection keeps nothing).
  Bool OGVO_A_II_input_splinelist_A_version2(BaseObject* op, HierarchyHelp* hh, LONG a, Hgrid_record* grid);
  Bool OGVO_A_II_input_splinelist_B(BaseObject* op, HierarchyHelp* hh, LONG a, Hgrid_record* grid);
  Bool OGVO_A_II_input_splinelist_C(BaseObject* op, HierarchyHelp* hh, LONG a, Hgrid_record* grid);
  // Moves the points of built splines by work.output_matrix, choosing them by
  // work.output_matrix_mode; nothing for an unknown tag.
  void Obvious_GetVirtualObjects_A_II_handle_outputmatrix(BaseObject* target, LONG a, LONG b, LONG tag,
                                                          Hrun_evaluateparms& work);

  // --- The grid generator's settings; every generator carries them ---
  LONG output_type = 0;
  Bool u_closed = FALSE;
  Bool v_closed = FALSE;
  LONG uv_mode = 0;
  LONG u_dist_mode = 0;
  Bool u_mode0 = FALSE;
  Bool u_mode2 = FALSE;
  double u_table[100] = {};
  LONG v_dist_mode = 0;
  Bool v_mode0 = FALSE;
  Bool v_mode2 = FALSE;
  double v_table[100] = {};
  // The pass record of the grid build under way; null outside a build.
  TgeneralParmRec* current_pass = nullptr;
  // True while this generator's own build runs; never copied.
  bool build_running = false;
  // The number of the host's latest request to this generator; never copied.
  std::uint64_t last_evaluation = 0;
  // A grid's output built for the grid above it, kept for the rest of that
  // evaluation; never copied.
  Tshared_output shared_output;
  // True while this generator's contour evaluation runs (ContourScope); never
  // copied.
  bool evaluation_running = false;

  Hstart_stop_featuredaten start_stop;

 private:
  // The row of the node's type, from Init on; null before. Never copied: a
  // copy's node has its own.
  const Tplugin_row* own_row = nullptr;
};
