// Sweep generator: copies, instances or a loft of part objects along a path.
#pragma once

#include "object/framework/gravitation.h"
#include "object/generators/sweep/supsweep_parameters.h"
#include "object/framework/plugin_ids.h"

class BaseTag;
class SoundVarTag_Part;
struct Hpartikel_object_array_verwaltung;
struct TPseudoBaseObject;
enum class Esweep_builder : LONG;
class SoundVarTag_Part_modify_values;

class SuperSweep_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::sweep_generator;
  // The type of the sweep's sound variation tag.
  static constexpr LONG sound_tag_id = plugin_ids::sound_tag_sweep;
  // Entries of the density table the placements read: the share of the
  // density up to k/98 for k = 0..98.
  static constexpr LONG density_entries = 99;

  // The record one evaluation works in; it lives for that evaluation only.
  struct Truntime_daten;

  static NodeData* Alloc();

  // --- Node lifecycle ---
  // Writes the defaults and switches smooth shading on. TRUE.
  Bool Init(GeListNode* node) override;
  // Nothing of its own: the runtime record never outlives an evaluation.
  void Free(GeListNode* node) override;
  // The framework part and every parameter record by value; the copy gets no
  // runtime record. TRUE.
  Bool CopyTo(NodeData* dest, GeListNode* snode, GeListNode* dnode, COPYFLAGS flags, AliasTrans* trn) override;

  // --- Descriptions and messages ---
  // FALSE for the evaluation switch and the make-tag button, TRUE for the rest.
  Bool GetDEnabling(GeListNode* node, const DescID& id, const GeData& t_data, DESCFLAGS_ENABLE flags,
                    const BaseContainer* itemdesc) override;
  Bool Message(GeListNode* node, LONG type, void* data) override;
  // Drops onto the two object links (type 26, answered FALSE), the make-tag
  // and freeze buttons (type 18); TRUE for every other message and for a
  // node of another type. A message without its record changes nothing.
  Bool SuperSweep_EXPeriment_Message(GeListNode* node, LONG type, void* data);
  // Runs the document's animation once, frame by frame from its first to its
  // last frame, then evaluates it again at the time it had; the status bar
  // shows the run. Nothing without a document, without a positive frame rate
  // or for a range of more frames than a LONG counts.
  void freeze(GeListNode* node);

  // --- Evaluation ---
  // Marks the first child dirty (matrix, data, selection, cache) so that it
  // is evaluated again with the sweep.
  LONG Execute(BaseObject* op, BaseDocument* doc, BaseThread* bt, LONG priority, EXECUTIONFLAGS flags) override;
  // One whole evaluation on every call: consumes the first child's hierarchy,
  // prepares the parameters (read, blended, density table), works in a fresh
  // runtime record and frees it before it answers. An empty null object when
  // the record cannot be made.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
  // The whole evaluation without hierarchy help.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // The sweep's sound variation tag type. Both arguments are ignored.

  // Finds the inputs in the runtime record; when they are unusable registers
  // every child as a dependence and answers an empty null object, otherwise
  // the answer of the builder for the object and part kinds.
  BaseObject* SuperSweep_EXPeriment_handle_GetVirtualObjects(BaseObject* op, HierarchyHelp* hh);
  // Binds rail (when switched on and convertible), path (the first
  // switched-on child) and the first part, and sets the part kind, the
  // placement count and the object kind. FALSE without a usable path or
  // part; `code` is not written.
  Bool SuperSweep_EXPeriment_check_input_and_settings(BaseObject* op, HierarchyHelp* hh, LONG& code);
  // Keeps the path's next switched-on sibling as the first part and
  // classifies it: 0 none, 1 a spline, 2 no spline (+4 for a selection
  // object), 18 a tween with a child, 16 a tween without one (or 0 without
  // its node data).
  LONG SuperSweep_EXPeriment_cis_checkpartobj(BaseObject* op, HierarchyHelp* hh);
  // Mode 0: the table's parts and their switched-on descendants; mode -1:
  // every child of op and its switched-on descendants. Either list is then
  // marked consumed. Other modes do nothing.
  void SuperSweep_EXPeriment_particle_handle_dependencelist(BaseObject* op, HierarchyHelp* hh,
                                                            Hpartikel_object_array_verwaltung* table, LONG mode);
  // The four output builders: a null object with one copy or instance of a
  // part per active placement. An empty null object when part range A is not
  // valid (or a selection builder's part table cannot be made), null when the
  // placements cannot be set up or the root cannot be made. The two longs
  // and `code` carry nothing.
  BaseObject* SuperSweep_EXPeriment_get_normal_object_output_inst(BaseObject* op, HierarchyHelp* hh, LONG, LONG,
                                                                  LONG& code);
  BaseObject* SuperSweep_EXPeriment_get_normal_object_output_copy(BaseObject* op, HierarchyHelp* hh, LONG, LONG,
                                                                  LONG& code);
  BaseObject* SuperSweep_EXPeriment_get_normal_object_output_inst_input_selobj(BaseObject* op, HierarchyHelp* hh,
                                                                               LONG, LONG, LONG& code);
  BaseObject* SuperSweep_EXPeriment_get_normal_object_output_copy_input_selobj(BaseObject* op, HierarchyHelp* hh,
                                                                               LONG, LONG, LONG& code);

  // A copy of source with its children, links inside it pointing at the
  // copies; FALSE (copy untouched) when there is no source or no copy. The
  // longs are not read.
  static Bool create_copy_obj(LONG, LONG, BaseObject*& source, BaseObject*& copy);
  // Mode 3 hands a tween copy the placement's path parameter, mode 4 cancels
  // any value handed to it; the copy is then told so. FALSE for anything but
  // a tween generator.
  Bool SuperSweep_EXPeriment_get_normal_object_copy_helper_check_and_handle_tween(LONG mode, void* placement,
                                                                                  void* object);

  // --- Runtime record ---
  // Frees the current record, if any, and makes a fresh one; on a failed
  // allocation the object holds none.
  void create_ptr_A_Truntime_daten();
  // Frees the current record and leaves the object without one.
  void release_runtime_daten();
  // One set-up step (10, 20, 30, 40, 50, 90, 95) on the current record: 1 done,
  // 0 failed; 0 and nothing done for an unknown step, a non-zero flag or no
  // record. arg is not read.
  LONG SuperSweep_EXPeriment_init_Truntime_datenrec(LONG step, LONG flag, void* arg);

  // --- Placements ---
  // Fills the placement parameters: evenly spaced or seeded random, per
  // segment or shared out over the whole path by segment length. Answers 99;
  // the LONG is not read.
  LONG hilfsarrays_berechnen(LONG unused);
  // Remaps every placement parameter through the density table when density
  // is on (1); 0 when it is off.
  LONG apply_particle_denstycurve();
  // The part table entry the next placement shows, sequential or seeded
  // random over part range A; -1 while the range is not valid. kind is not read.
  LONG SuperSweep_EXPeriment_get_normal_object_inst_getpartikelnum(LONG kind);

  // The placement tree of the placement parameters: a null head whose
  // children are one instance record per placement, in array order, each with
  // its frame and its position in the sweep's space; `pass` counts the runs
  // of one segment, `index` the entries a run looked at. The head keeps the
  // last pass and index. Null when a record cannot be made. The caller owns
  // the tree; hh and the LONG are not read.
  TPseudoBaseObject* schleifen_durchlauf_instances_II(BaseObject* op, HierarchyHelp* hh, LONG unused);

  // --- Parameters ---
  // Writes the default parameter set into bc; the LONG is not read. The
  // sweep's sound variation tag calls it on its own container too.
  static void SuperSweep_EXPeriment_InitContainer_help(BaseContainer* bc, LONG unused);
  // Reads op's container into the parameter records: every varied record
  // becomes {v, v, 0.0, v}, every curve pair {curve, curve, 0.0}.
  void SuperSweep_EXPeriment_process_user_settings(BaseObject* op);
  // Reads the parameters, then pulls the varied ones towards the targets of
  // op's first sound variation tag by the tag's value at the document's
  // current frame, when that tag is on and has a value.
  void SuperSweep_EXPeriment_blend_with_soundtag(BaseObject* op);
  // Fills one value group (1, 2 or 3) of the tag's record from op's own
  // container, curves as copies the record owns; any other kind fills
  // nothing. Answers 0.
  LONG call_fromtag_get_varidaten(BaseObject* op, SoundVarTag_Part_modify_values& values, LONG kind);
  // The density table from op's own density curve; without a curve the table
  // stays as it is.
  void SuperSweep_EXPeriment_process_user_settings_after_T_two(BaseObject* op);

  Tsweep_parameters parms;
  // The share of the density up to k/98 in entries 0..98.
  double density_table[100] = {};
  // The record of the evaluation under way; null outside an evaluation.
  Truntime_daten* runtime_daten = nullptr;
  // The parts the last evaluation placed (read by the path-to-spline command).
  LONG part_count = 0;
  // The parts and the sweep's own object.
  LONG p2s_recorded_object_count() const override;

 private:
  // The sequence every builder runs, by builder.
  BaseObject* build_output(BaseObject* op, HierarchyHelp* hh, Esweep_builder builder);
  // The tag the blend reads: op's first tag of the sweep's tag type, when it
  // carries the tag's data; null otherwise.
  static SoundVarTag_Part* first_sound_tag(BaseObject* op, BaseTag** tag);
};
