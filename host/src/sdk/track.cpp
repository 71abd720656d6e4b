// CTrack: linear keys of one parameter.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <set>

#include "scene_internal.h"

CTrack::CTrack(const DescID& id) : BaseList2D(HOST_TRACK, HostNodeKind::Track, 0), id_(id) {}

CTrack::~CTrack() = default;

CTrack* CTrack::Alloc(BaseList2D* bl, const DescID& id) {
  return bl ? HostNodeAccess::NewTrack(id) : nullptr;
}

void CTrack::Free(CTrack*& track) { HostNodeAccess::Free(track); }

namespace {

// A time in seconds. Times made from seconds have the denominator 1, and a
// division by 1 gives the numerator itself: it is left out.
Real SecondsOf(const BaseTime& time) { return time.GetDenominator() == 1 ? time.GetNumerator() : time.Get(); }

// The index of the key that starts the interval [lo, lo + 1) holding seconds
// t, with lo the last key not after t: exactly one, as the keys' times differ
// and t lies from the first key's on to before the last's. Most lookups land
// where the last one did (`last`) or in the next. Local to this file, so that
// the lookup is inlined rather than called through the library's exports.
template <typename Keys>
std::size_t IntervalAt(const Keys& keys, Real t, std::atomic<std::size_t>& last) {
  const auto holds = [&](std::size_t lo) {
    return lo + 1 < keys.size() && !(t < keys[lo].seconds) && t < keys[lo + 1].seconds;
  };
  // A hit stores nothing: consecutive lookups then do not wait on each other.
  const std::size_t hint = last.load(std::memory_order_relaxed);
  if (holds(hint)) return hint;
  std::size_t lo = hint + 1;
  if (!holds(lo)) {
    const auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](Real s, const auto& key) { return s < key.seconds; });
    lo = static_cast<std::size_t>(hi - keys.begin()) - 1;
  }
  last.store(lo, std::memory_order_relaxed);
  return lo;
}

}  // namespace

void CTrack::SetKey(const BaseTime& time, Real value) {
  const Real seconds = SecondsOf(time);
  if (!std::isfinite(seconds)) return;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), seconds,
                             [](const Key& key, Real s) { return key.seconds < s; });
  if (it != keys_.end() && it->time == time) {
    it->value = value;
  } else {
    keys_.insert(it, Key{time, seconds, value});
  }
}

namespace {

// A key as SetKey places it, in a tree: each placement costs the logarithm
// of the keys there, wherever it falls.
struct PlacedKey {
  BaseTime time;
  Real seconds;
  mutable Real value;  // not part of the order
};
struct BySeconds {
  using is_transparent = void;
  bool operator()(const PlacedKey& a, const PlacedKey& b) const { return a.seconds < b.seconds; }
  bool operator()(const PlacedKey& a, Real s) const { return a.seconds < s; }
  bool operator()(Real s, const PlacedKey& b) const { return s < b.seconds; }
};

}  // namespace

void HostNodeAccess::SetKeys(CTrack& track, const std::vector<std::pair<BaseTime, Real>>& keys) {
  const auto after_the_last = [&track](Real seconds) {
    return track.keys_.empty() || track.keys_.back().seconds < seconds;
  };
  // Keys in rising time, as saved, go to the end one by one.
  std::size_t k = 0;
  for (; k < keys.size(); ++k) {
    const Real seconds = SecondsOf(keys[k].first);
    if (!std::isfinite(seconds)) continue;
    if (!after_the_last(seconds)) break;
    track.keys_.push_back(CTrack::Key{keys[k].first, seconds, keys[k].second});
  }
  if (k == keys.size()) return;
  // Any other order: every key placed as SetKey places it (before the first
  // key not earlier, or onto it when its time is equal), in a tree rather
  // than a vector that moves every later key.
  std::multiset<PlacedKey, BySeconds> placed;
  for (const CTrack::Key& key : track.keys_) placed.insert(placed.end(), PlacedKey{key.time, key.seconds, key.value});
  for (; k < keys.size(); ++k) {
    const Real seconds = SecondsOf(keys[k].first);
    if (!std::isfinite(seconds)) continue;
    const auto at = placed.lower_bound(seconds);
    if (at != placed.end() && at->time == keys[k].first) {
      at->value = keys[k].second;
    } else {
      placed.insert(at, PlacedKey{keys[k].first, seconds, keys[k].second});
    }
  }
  std::vector<CTrack::Key> sorted;
  sorted.reserve(placed.size());
  for (const PlacedKey& key : placed) sorted.push_back(CTrack::Key{key.time, key.seconds, key.value});
  track.keys_ = std::move(sorted);
}

Bool CTrack::GetKey(LONG index, BaseTime* time, Real* value) const {
  if (index < 0 || index >= GetKeyCount()) return FALSE;
  const Key& key = keys_[static_cast<size_t>(index)];
  if (time) *time = key.time;
  if (value) *value = key.value;
  return TRUE;
}

Real CTrack::GetValue(const BaseDocument* doc, const BaseTime& time, LONG fps) const {
  (void)doc;
  (void)fps;
  if (keys_.empty()) return 0.0;
  const Real t = SecondsOf(time);
  const Key& first = keys_.front();
  const Key& last = keys_.back();
  if (!std::isfinite(t) || t < first.seconds || time == first.time) return first.value;
  if (!(t < last.seconds) || last.time == time) return last.value;
  const std::size_t lo = IntervalAt(keys_, t, last_interval_);
  const Key& a = keys_[lo];
  const Key& b = keys_[lo + 1];
  const Real f = (t - a.seconds) / (b.seconds - a.seconds);
  return a.value + (b.value - a.value) * f;
}

Bool CTrack::CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const {
  if (!BaseList2D::CopyDataTo(dst, flags, trans)) return FALSE;
  auto& d = static_cast<CTrack&>(dst);
  d.id_ = id_;
  d.keys_ = keys_;
  return TRUE;
}
