// A scene file whose one object holds one track with its keys stored in the
// order given, as no save writes them (saves keep time order): the scene
// loader's tests and benchmarks read it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "hostsdk/hostsdk.h"
#include "support/container_scene.h"

namespace track_scene {

using Keys = std::vector<std::pair<BaseTime, Real>>;

// The parameter the track animates.
inline constexpr LONG kTrackedId = 660001;

namespace detail {

// The stream's bytes of one value: its type tag, then its numbers in
// little-endian order (the host's stream format, hostsdk/hs_hyperfile.h).
inline void Put(std::vector<std::uint8_t>& out, std::uint8_t tag, std::initializer_list<Real> reals) {
  out.push_back(tag);
  for (Real r : reals) {
    std::uint8_t bytes[sizeof r];
    std::memcpy(bytes, &r, sizeof r);
    out.insert(out.end(), bytes, bytes + sizeof r);
  }
}
inline std::vector<std::uint8_t> StoredKeys(const Keys& keys) {
  constexpr std::uint8_t kTimeTag = 7;
  constexpr std::uint8_t kRealTag = 4;
  std::vector<std::uint8_t> out = container_scene::StoredLong(static_cast<LONG>(keys.size()));
  for (const auto& [time, value] : keys) {
    Put(out, kTimeTag, {time.GetNumerator(), time.GetDenominator()});
    Put(out, kRealTag, {value});
  }
  return out;
}

}  // namespace detail

// The bytes of a document with one null object whose one track holds `keys`
// in this order; empty when the document cannot be written.
inline std::vector<std::uint8_t> SceneWithKeys(const Keys& keys) {
  // A track of one key no test uses, whose stored bytes are then replaced.
  const Keys placeholder{{BaseTime(-7777.25), -7777.25}};
  std::vector<std::uint8_t> bytes = container_scene::SceneWithOneObject([&placeholder](BaseObject& op) {
    CTrack* track = CTrack::Alloc(&op, DescID(DescLevel(kTrackedId)));
    if (!track) return false;
    op.InsertTrackLast(track);
    track->SetKey(placeholder[0].first, placeholder[0].second);
    return true;
  });
  const std::vector<std::uint8_t> stored = detail::StoredKeys(placeholder);
  const auto at = std::search(bytes.begin(), bytes.end(), stored.begin(), stored.end());
  if (at == bytes.end()) return {};
  const std::vector<std::uint8_t> wanted = detail::StoredKeys(keys);
  const auto from = at - bytes.begin();
  bytes.erase(at, at + static_cast<std::ptrdiff_t>(stored.size()));
  bytes.insert(bytes.begin() + from, wanted.begin(), wanted.end());
  return bytes;
}

// Keys at whole frames 0..count-1 of 25 per second, rising or falling.
inline Keys FrameKeys(LONG count, bool falling) {
  Keys keys;
  keys.reserve(static_cast<std::size_t>(count));
  for (LONG k = 0; k < count; ++k) {
    const LONG frame = falling ? count - 1 - k : k;
    keys.emplace_back(BaseTime(frame, 25), 0.5 * frame);
  }
  return keys;
}

// The same keys in an order of no pattern, the same order every run.
inline Keys Shuffled(Keys keys) {
  std::mt19937 random(56);
  std::shuffle(keys.begin(), keys.end(), random);
  return keys;
}

}  // namespace track_scene
