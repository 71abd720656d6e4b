// Helix generator: a helix-like spline wound along a child path.
#pragma once

#include "object/framework/gravitation.h"

class Hel_X_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1028681;
  static NodeData* Alloc();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
};
