// A scene file whose one object holds a container of many entries, as the
// scene loader's benchmarks read it.
#pragma once

#include <cstdint>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"

namespace container_scene {

// The bytes of a document with one null object holding `count` numbers;
// empty when it cannot be written.
inline std::vector<std::uint8_t> SceneWithEntries(LONG count) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  std::vector<std::uint8_t> bytes;
  if (doc && op) {
    BaseContainer* bc = op->GetDataInstance();
    for (LONG k = 0; k < count; ++k) bc->SetReal(100000 + k, 0.5 * k);
    doc->InsertObject(op, nullptr, nullptr);
    op = nullptr;
    HyperFile* hf = hostctl::NewWritingHyperFile();
    if (hf && hostctl::WriteDocument(doc, hf, nullptr)) bytes = hostctl::HyperFileBytes(hf);
    HyperFile::Free(hf);
  }
  BaseObject::Free(op);
  BaseDocument::Free(doc);
  return bytes;
}

}  // namespace container_scene
