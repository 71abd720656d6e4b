// Branch generator and the tags that place its branches.
#pragma once

#include "object/framework/gravitation.h"
#include "object/framework/gravitation_serialtag.h"

class Simpbranch_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = plugin_ids::branch_generator;
  static NodeData* Alloc();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
};

class Simpbranch_EXPerimentBranchinfoTag : public TserialTag<Simpbranch_EXPerimentBranchinfoTag> {
 public:
  static constexpr LONG plugin_id = plugin_ids::branchinfo_tag;
};
