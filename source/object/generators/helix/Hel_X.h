// Helix generator: a helix-like spline wound along a child path.
#pragma once

#include "object/framework/gravitation.h"
#include "object/module/plugin_ids.h"

class Hel_X_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::helix_generator;
  static NodeData* Alloc();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
};
