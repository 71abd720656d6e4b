// The generator base class: allocation, node lifecycle and the answers of the
// operations it adds.
#include "object/framework/gravitation.h"

#include "my_standards/core/susi0_alloc.h"
#include "my_standards/scene/susi0_tags.h"
#include "object/framework/plugin_table.h"

// With std::nothrow a failed allocation yields null instead of throwing.
NodeData* Gravitation_::Alloc_fuer_SuperLoft() { return new (std::nothrow, __LINE__, __FILE__) Gravitation_; }

Bool Gravitation_::Init(GeListNode* node) {
  // A null node leaves own_row null, so the node-less questions such as grav_ask_get_soundidnum
  // answer their defaults.
  own_row = node ? plugin_row(node->GetType()) : nullptr;
  // Only a row marked grid_core writes the grid defaults; every other type succeeds without
  // touching its container.
  if (own_row && own_row->grid_core) return Obvious_Init(node);
  return TRUE;
}

// Releases an output kept for the grid above, so nothing kept outlives the node.
void Gravitation_::Free(GeListNode*) { shared_output.drop(); }

Bool Gravitation_::Read(GeListNode*, HyperFile*, LONG) { return TRUE; }

// Nothing of the generator's own goes into the file; answering TRUE lets the
// host's save of the parameter container succeed.
Bool Gravitation_::Write(GeListNode*, HyperFile*) { return TRUE; }

Bool Gravitation_::CopyTo(NodeData* dest, GeListNode*, GeListNode*, COPYFLAGS, AliasTrans*) {
  // A destination of another class gets nothing copied, yet the copy still reports success to the
  // host.
  auto* copy = dynamic_cast<Gravitation_*>(dest);
  if (!copy) return TRUE;
  copy->output_type = output_type;
  copy->u_closed = u_closed;
  copy->v_closed = v_closed;
  copy->uv_mode = uv_mode;
  copy->u_dist_mode = u_dist_mode;
  copy->u_mode0 = u_mode0;
  copy->u_mode2 = u_mode2;
  // The 100-entry distribution tables are copied element by element, so the copy does not share
  // them.
  std::copy(std::begin(u_table), std::end(u_table), std::begin(copy->u_table));
  copy->v_dist_mode = v_dist_mode;
  copy->v_mode0 = v_mode0;
  copy->v_mode2 = v_mode2;
  std::copy(std::begin(v_table), std::end(v_table), std::begin(copy->v_table));
  // The pass record lives on the source's stack during its own build only.
  copy->current_pass = nullptr;
  copy->start_stop = start_stop;
  return TRUE;
}

LONG Gravitation_::Execute_alt(BaseObject*, BaseDocument*, BaseThread*, LONG, LONG) { return 0; }

Bool Gravitation_::Init_alt(GeListNode*) { return TRUE; }

Bool Gravitation_::tagcall_scrub_ok() { return TRUE; }

void Gravitation_::handle_copy_tags(BaseObject* op, BaseObject* result) {
  if (!op || !result) return;
  // The left-out list depends only on the source's type.
  const LONG* left_out = get_copy_alltags_to_obj_list_negative_tags(op->GetType(), 0);
  copy_alltags_to_obj(op, result, 1, 1, 1, 2, left_out);
}

Bool Gravitation_::ask_curve_on_off_feature(LONG) { return FALSE; }

LONG Gravitation_::translate_dia_id_intern_to_resfile(LONG) { return -1; }

LONG Gravitation_::translate_dia_id_resfile_to_intern(LONG) { return -1; }

LONG Gravitation_::grav_ask_get_soundidnum(LONG, LONG) {
  // A row whose sound_tag_by_marker is set answers -1 even if it names a sound_tag, since such a
  // type finds its tag by its variant marker.
  return own_row && !own_row->sound_tag_by_marker ? own_row->sound_tag : -1;
}

Bool Gravitation_::accept_sweep_handover(LONG, Real) { return FALSE; }

LONG Gravitation_::call_from_p2s_dia(BaseObject*, LONG, LONG, void*) { return 0; }

LONG Gravitation_::p2s_recorded_object_count() const { return 0; }

void Gravitation_::adjust_position_tag(BaseContainer*, const BaseContainer*, LONG) {}
