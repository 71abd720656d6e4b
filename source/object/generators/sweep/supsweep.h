// Sweep generator: copies, instances or a loft of part objects along a path.
#pragma once

#include "object/framework/gravitation.h"
#include "object/generators/sweep/supsweep_parameters.h"
#include "object/module/plugin_ids.h"

class BaseTag;
class SoundVarTag_Part;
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
  // Prepares the parameters (read, blended, density table); the placements
  // that turn them into output are not built yet, so there is none.
  BaseObject* GetVirtualObjects(BaseObject* op, HierarchyHelp* hh) override;
  // The whole evaluation without hierarchy help.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
  // The sweep's sound variation tag type. Both arguments are ignored.
  LONG grav_ask_get_soundidnum(LONG a, LONG b) override;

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

 private:
  // The tag the blend reads: op's first tag of the sweep's tag type, when it
  // carries the tag's data; null otherwise.
  static SoundVarTag_Part* first_sound_tag(BaseObject* op, BaseTag** tag);
};
