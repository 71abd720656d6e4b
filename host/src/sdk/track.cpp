// CTrack: linear keys of one parameter.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <bit>
#include <cstdint>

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

// The placing steps below take the track's keys (Key is the track's own key
// type) and the keys read.

// Places keys from `k` on while each falls after the last key there, as
// SetKey places such a key: at the end. Answers where it stopped.
template <class Key>
std::size_t PlaceRising(std::vector<Key>& placed, const TrackKeys& keys, std::size_t k) {
  for (; k < keys.size(); ++k) {
    const Real seconds = SecondsOf(keys[k].first);
    if (!std::isfinite(seconds)) continue;
    if (!placed.empty() && !(placed.back().seconds < seconds)) break;
    placed.push_back(Key{keys[k].first, seconds, keys[k].second});
  }
  return k;
}

// Positions 0..n-1, each present or not: the first present one from a
// position on is found in a step per 64-fold level, whatever lies between.
class PresentPositions {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  explicit PresentPositions(std::size_t n) {
    for (std::size_t words = (n + 63) / 64;; words = (words + 63) / 64) {
      levels_.emplace_back(std::max<std::size_t>(words, 1), 0);
      if (words <= 1) break;
    }
  }
  void Add(std::size_t at) {
    for (std::vector<std::uint64_t>& level : levels_) {
      level[at / 64] |= std::uint64_t{1} << (at % 64);
      at /= 64;
    }
  }
  // The first present position from `at` on, or kNone.
  std::size_t FirstFrom(std::size_t at) const {
    for (std::size_t l = 0; l < levels_.size(); ++l) {
      const std::size_t word = at / 64;
      if (word >= levels_[l].size()) return kNone;
      const std::uint64_t bits = levels_[l][word] & (~std::uint64_t{0} << (at % 64));
      if (bits != 0) {
        std::size_t found = word * 64 + static_cast<std::size_t>(std::countr_zero(bits));
        for (std::size_t below = l; below-- > 0;) {
          found = found * 64 + static_cast<std::size_t>(std::countr_zero(levels_[below][found]));
        }
        return found;
      }
      at = word + 1;
    }
    return kNone;
  }

 private:
  std::vector<std::vector<std::uint64_t>> levels_;  // a set bit above: some bit set in that word below
};

// Places every key from `k` on as SetKey places it, one after the other,
// after one sort. SetKey puts a key before the first key there that is not
// earlier, so the keys stand in rising time and, at equal seconds, latest
// first: that order is known before any key is placed. A key placed there
// is one of those before it in the file, so the key SetKey meets is the
// first placed one after it in that order; with an equal time it takes that
// key's place instead.
template <class Key>
void PlaceAnyOrder(std::vector<Key>& placed, const TrackKeys& keys, std::size_t k) {
  struct Entry {
    Key key;
    std::size_t turn;  // keys there first, the latest of equal seconds earliest
  };
  const std::size_t already = placed.size();
  std::vector<Entry> order;
  order.reserve(already + keys.size() - k);
  for (std::size_t i = 0; i < already; ++i) order.push_back({placed[i], already - 1 - i});
  for (; k < keys.size(); ++k) {
    const Real seconds = SecondsOf(keys[k].first);
    if (std::isfinite(seconds)) order.push_back({Key{keys[k].first, seconds, keys[k].second}, order.size()});
  }
  std::sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) {
    return a.key.seconds < b.key.seconds || (!(b.key.seconds < a.key.seconds) && a.turn > b.turn);
  });
  std::vector<std::size_t> place_of_turn(order.size());
  for (std::size_t at = 0; at < order.size(); ++at) place_of_turn[order[at].turn] = at;
  PresentPositions present(order.size());
  for (std::size_t turn = 0; turn < order.size(); ++turn) {
    const std::size_t at = place_of_turn[turn];
    const std::size_t met = turn < already ? PresentPositions::kNone : present.FirstFrom(at + 1);
    if (met != PresentPositions::kNone && order[met].key.time == order[at].key.time) {
      order[met].key.value = order[at].key.value;
    } else {
      present.Add(at);
    }
  }
  placed.clear();
  for (std::size_t at = present.FirstFrom(0); at != PresentPositions::kNone; at = present.FirstFrom(at + 1)) {
    placed.push_back(order[at].key);
  }
}

}  // namespace

void HostNodeAccess::SetKeys(CTrack& track, const TrackKeys& keys) {
  // Saved keys rise and go to the end one by one; any other order costs a sort.
  const std::size_t k = PlaceRising(track.keys_, keys, 0);
  if (k < keys.size()) PlaceAnyOrder(track.keys_, keys, k);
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
