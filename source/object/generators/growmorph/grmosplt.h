// Growth-morph generator: one class registered twice, as the growth and the
// morph object; a variant marker tells the two apart.
#pragma once

#include "object/framework/gravitation.h"

class GroMo_EXPerimentSplit : public Gravitation_ {
 public:
  static constexpr LONG plugin_id_gro = 1029141;
  static constexpr LONG plugin_id_moo = 1029143;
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
