// CTrack: linear keys of one parameter.
#include <algorithm>
#include <cmath>

#include "scene_internal.h"

CTrack::CTrack(const DescID& id) : BaseList2D(HOST_TRACK, HostNodeKind::Track, 0), id_(id) {}

CTrack::~CTrack() = default;

CTrack* CTrack::Alloc(BaseList2D* bl, const DescID& id) {
  return bl ? HostNodeAccess::NewTrack(id) : nullptr;
}

void CTrack::Free(CTrack*& track) { HostNodeAccess::Free(track); }

// keys_ stays sorted by time, with no two keys at the same time. lower_bound finds the first key
// that is not earlier: an equal time overwrites that key's value, and any other time is inserted
// before it. Non-finite times are ignored.
void CTrack::SetKey(const BaseTime& time, Real value) {
  if (!std::isfinite(time.Get())) return;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                             [](const auto& key, const BaseTime& t) { return key.first < t; });
  if (it != keys_.end() && it->first == time) {
    it->second = value;
  } else {
    keys_.emplace(it, time, value);
  }
}

Bool CTrack::GetKey(LONG index, BaseTime* time, Real* value) const {
  if (index < 0 || index >= GetKeyCount()) return FALSE;
  const auto& key = keys_[static_cast<size_t>(index)];
  if (time) *time = key.first;
  if (value) *value = key.second;
  return TRUE;
}

// Interpolates linearly between neighbouring keys and holds the first and last values outside
// their range. doc and fps play no part. With keys (0 s, 0) and (1 s, 200), time 0.5 s gives f =
// 0.5 and the value 100.
Real CTrack::GetValue(const BaseDocument* doc, const BaseTime& time, LONG fps) const {
  (void)doc;
  (void)fps;
  if (keys_.empty()) return 0.0;
  if (!std::isfinite(time.Get()) || time <= keys_.front().first) return keys_.front().second;
  if (time >= keys_.back().first) return keys_.back().second;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](const BaseTime& t, const auto& key) { return t < key.first; });
  // The earlier returns place time strictly between the first and last keys, so hi is neither
  // begin nor end. Because times are unique, t1 > t0.
  auto lo = hi - 1;
  const Real t0 = lo->first.Get(), t1 = hi->first.Get();
  const Real f = (time.Get() - t0) / (t1 - t0);
  return lo->second + (hi->second - lo->second) * f;
}

Bool CTrack::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  // When the base copy fails, dst keeps its own id and keys.
  if (!BaseList2D::CopyDataTo(dst, flags, trans)) return FALSE;
  auto& d = static_cast<CTrack&>(dst);
  d.id_ = id_;
  d.keys_ = keys_;
  return TRUE;
}
