// A scene file whose one object holds a container of many entries, as the
// scene loader's tests and benchmarks read it.
#pragma once

#include <cstdint>
#include <vector>

#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "hostsdk/hostsdk.h"

namespace container_scene {

// IDs of the entries: the object's numbers start at kFirstNumberId, the
// sub-container's at kFirstSubNumberId.
inline constexpr LONG kFirstNumberId = 770001;
inline constexpr LONG kFirstSubNumberId = 880001;
inline constexpr LONG kSubContainerId = 990001;

// The bytes of a document with one null object whose container holds
// `numbers` reals (0.5 * k), then a sub-container of `sub_numbers` whole
// numbers (k); empty when the document cannot be written.
inline std::vector<std::uint8_t> SceneWithEntries(LONG numbers, LONG sub_numbers = 0) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  std::vector<std::uint8_t> bytes;
  if (doc && op) {
    BaseContainer* bc = op->GetDataInstance();
    for (LONG k = 0; k < numbers; ++k) bc->SetReal(kFirstNumberId + k, 0.5 * k);
    BaseContainer sub;
    for (LONG k = 0; k < sub_numbers; ++k) sub.SetLong(kFirstSubNumberId + k, k);
    bc->SetContainer(kSubContainerId, sub);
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
