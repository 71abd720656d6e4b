// Branch generator and the tags that place its branches.
#pragma once

#include "object/framework/gravitation.h"

class Simpbranch_EXPeriment : public Gravitation_ {
 public:
  static constexpr LONG plugin_id = 1029028;
  static NodeData* Alloc();
  // The build operation: answers no spline yet.
  SplineObject* GetContour(BaseObject* op, BaseDocument* doc, Real lod, BaseThread* bt) override;
};

class Simpbranch_EXPerimentBranchinfoTag : public TagData {
 public:
  static constexpr LONG plugin_id = 1029380;
  // A new tag carrying the next serial number; null (no serial taken) when
  // memory runs out.
  static NodeData* Alloc();

  // The serial the next tag gets: 0 when the module is loaded, never reset.
  static LONG num;
  LONG serial = 0;
};
