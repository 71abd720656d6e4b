// Plug-ins, objects and bakes shared by the tests of the modeling commands.
#pragma once

#include <gtest/gtest.h>

#include "hostsdk/hostsdk.h"

namespace modeling_helpers {

// A generator plug-in that builds through GetVirtualObjects.
inline Bool RegisterGenerator(LONG id, NodeData* (*alloc)()) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.alloc = alloc;
  rec.destructor = &BaseData::Destructor;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, "Generator", &rec, sizeof rec);
}

inline SplineObject* NewSpline(const LVector& second) {
  SplineObject* spline = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  if (spline) spline->GetPointW()[1] = second;
  return spline;
}

inline BaseObject* NewInstanceOf(const BaseObject* target) {
  BaseObject* instance = BaseObject::Alloc(HOST_OBJECT_INSTANCE);
  if (instance) instance->GetDataInstance()->SetLink(INSTANCEOBJECT_LINK, target);
  return instance;
}

// Bakes op in its document and hands back the one result, owned by the test.
inline BaseObject* Bake(BaseObject* op) {
  ModelingCommandData md;
  md.doc = op->GetDocument();
  md.op = op;
  if (!SendModelingCommand(MCOMMAND_CURRENTSTATETOOBJECT, md)) return nullptr;
  EXPECT_EQ(md.result->GetCount(), 1);
  auto* baked = static_cast<BaseObject*>(md.result->GetPreferred());
  EXPECT_EQ(md.result->GetIndex(0), baked);
  AtomArray::Free(md.result);
  EXPECT_EQ(md.result, nullptr);
  return baked;
}

}  // namespace modeling_helpers
