// Growth-morph generator: one class registered twice, as the growth and the
// morph object; a variant marker tells the two apart.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class GroMo_EXPerimentSplit : public Gravitation_ {
 public:
  static constexpr LONG plugin_id_gro = plugin_ids::growth_object;
  static constexpr LONG plugin_id_moo = plugin_ids::morph_object;
  static constexpr LONG marker_gro = 0x22334455;
  static constexpr LONG marker_moo = 0x11223344;

  // Allocators of the two registrations: a node stamped with its variant
  // marker, or null (nothing stamped) when memory runs out.
  static NodeData* Alloc_Gro();
  static NodeData* Alloc_Moo();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;

  LONG variant_marker = 0;
};
