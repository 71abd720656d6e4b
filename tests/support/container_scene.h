// A scene file whose one object holds a container of many entries, as the
// scene loader's tests and benchmarks read it.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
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

// The bytes of a document with one null object, which `fill` sets up before
// it goes into the document (false: no scene); empty when the document
// cannot be written.
template <class Fill>
std::vector<std::uint8_t> SceneWithOneObject(Fill fill) {
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* op = BaseObject::Alloc(HOST_OBJECT_NULL);
  std::vector<std::uint8_t> bytes;
  if (doc && op && fill(*op)) {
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

// The document the bytes hold (the caller frees it), or null with *error set.
inline BaseDocument* ReadScene(const std::vector<std::uint8_t>& bytes, std::string* error) {
  HyperFile* hf = hostctl::NewReadingHyperFile(bytes);
  BaseDocument* doc = hf ? hostctl::ReadDocument(hf, error) : nullptr;
  HyperFile::Free(hf);
  return doc;
}

// The bytes of a document with one null object whose container holds
// `numbers` reals (0.5 * k), then a sub-container of `sub_numbers` whole
// numbers (k); empty when the document cannot be written.
inline std::vector<std::uint8_t> SceneWithEntries(LONG numbers, LONG sub_numbers = 0) {
  return SceneWithOneObject([numbers, sub_numbers](BaseObject& op) {
    BaseContainer* bc = op.GetDataInstance();
    for (LONG k = 0; k < numbers; ++k) bc->SetReal(kFirstNumberId + k, 0.5 * k);
    BaseContainer sub;
    for (LONG k = 0; k < sub_numbers; ++k) sub.SetLong(kFirstSubNumberId + k, k);
    bc->SetContainer(kSubContainerId, sub);
    return true;
  });
}

// The bytes of a document with one null object whose container holds a real
// (0.5 * k) under each ID ids[k], in this order; empty when the document
// cannot be written.
inline std::vector<std::uint8_t> SceneWithIds(const std::vector<LONG>& ids) {
  return SceneWithOneObject([&ids](BaseObject& op) {
    BaseContainer* bc = op.GetDataInstance();
    for (std::size_t k = 0; k < ids.size(); ++k) bc->SetReal(ids[k], 0.5 * static_cast<Real>(k));
    return true;
  });
}

// The stream's bytes of a LONG: its type tag and its four bytes.
inline std::vector<std::uint8_t> StoredLong(LONG v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {1, static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// Rewrites the count in front of the container whose first entry has ID
// first_id; false when the file holds no such container.
inline bool ClaimCount(std::vector<std::uint8_t>& bytes, LONG first_id, LONG stored, LONG claimed) {
  std::vector<std::uint8_t> pattern = StoredLong(stored);
  const std::vector<std::uint8_t> id = StoredLong(first_id);
  pattern.insert(pattern.end(), id.begin(), id.end());
  const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
  if (at == bytes.end()) return false;
  const std::vector<std::uint8_t> count = StoredLong(claimed);
  std::copy(count.begin(), count.end(), at);
  return true;
}

// The bytes of an empty document whose playback settings claim `claimed`
// entries; empty when the document cannot be written.
inline std::vector<std::uint8_t> SceneWithPlaybackClaim(LONG claimed) {
  BaseDocument* doc = BaseDocument::Alloc();
  if (!doc) return {};
  const BaseContainer playback = doc->GetData(DOCUMENT_SETTINGS_PLAYBACK);
  std::vector<std::uint8_t> bytes;
  HyperFile* hf = playback.GetCount() > 0 ? hostctl::NewWritingHyperFile() : nullptr;
  if (hf && hostctl::WriteDocument(doc, hf, nullptr)) bytes = hostctl::HyperFileBytes(hf);
  HyperFile::Free(hf);
  BaseDocument::Free(doc);
  if (!ClaimCount(bytes, playback.GetIndexId(0), playback.GetCount(), claimed)) return {};
  return bytes;
}

// `count` distinct IDs (at most 2^31) that a fixed hash, the golden-ratio
// multiplier folded by a shift of 16, sends to a few neighbouring slots of
// any table of up to 2 * count slots: what a file aimed at such an index
// would hold. A keyed index spreads them like any others.
inline std::vector<LONG> IdsOnNeighbouringSlots(std::size_t count) {
  constexpr std::uint32_t kMultiplier = 0x9E3779B1u;
  std::uint32_t inverse = kMultiplier;  // Newton's steps to the inverse mod 2^32
  for (int step = 0; step < 5; ++step) inverse *= 2u - kMultiplier * inverse;
  const int slot_bits = std::countr_zero(std::bit_ceil(2 * count));
  const std::uint64_t per_slot = std::uint64_t{1} << (32 - slot_bits);
  std::vector<LONG> ids;
  ids.reserve(count);
  for (std::uint64_t k = 0; k < count; ++k) {
    // Folded hash: the high bits count, the slot bits stay near 0.
    const auto folded = static_cast<std::uint32_t>(((k % per_slot) << slot_bits) | (k / per_slot));
    const std::uint32_t hash = folded ^ (folded >> 16);  // the fold undoes itself
    ids.push_back(static_cast<LONG>(hash * inverse));
  }
  return ids;
}

// `count` IDs counting up from kFirstNumberId.
inline std::vector<LONG> SequentialIds(std::size_t count) {
  std::vector<LONG> ids(count);
  for (std::size_t k = 0; k < count; ++k) ids[k] = kFirstNumberId + static_cast<LONG>(k);
  return ids;
}

}  // namespace container_scene
