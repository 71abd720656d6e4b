// A generator plug-in of a test's own, registered with the host: its node
// data comes from `alloc`, and the host builds its cache with the data's
// GetVirtualObjects.
#pragma once

#include "hostsdk/hs_plugin.h"

inline Bool RegisterTestGenerator(LONG id, const char* name, DataAllocator alloc) {
  ObjectPluginRecord rec;
  rec.info = OBJECT_GENERATOR;
  rec.alloc = alloc;
  rec.destructor = &BaseData::Destructor;
  rec.GetVirtualObjects = &ObjectData::GetVirtualObjects;
  return GeRegisterPlugin(PLUGINTYPE_OBJECT, id, name, &rec, sizeof rec);
}
