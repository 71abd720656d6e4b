#include "object/sound/tag/sound_track_walk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "hostsdk/hs_time.h"
#include "hostsdk/hs_track.h"

namespace {

// A key's time in seconds as the host keeps it: a time made from seconds
// (denominator 1) is its numerator itself.
double walk_key_seconds(const BaseTime& time) {
  return time.GetDenominator() == 1 ? time.GetNumerator() : time.Get();
}

bool walk_same_bits(double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); }

// The first sample of from..to-1 whose time is not before `seconds`, or `to`
// when there is none. The guess from the rate is off by a sample at most:
// the two loops settle it on the sample times themselves.
LONG walk_first_sample_from(double seconds, LONG from, LONG to) {
  if (!(sound_sample_seconds(from) < seconds)) return from;
  const double guess = std::ceil(seconds * 44100.0);
  LONG j = to;
  if (guess < static_cast<double>(to)) j = guess > static_cast<double>(from) ? static_cast<LONG>(guess) : from + 1;
  while (j > from + 1 && !(sound_sample_seconds(j - 1) < seconds)) --j;
  while (j < to && sound_sample_seconds(j) < seconds) ++j;
  return j;
}

}  // namespace

Hsound_track_walk::Hsound_track_walk(const CTrack* track, const BaseDocument* doc, LONG fps)
    : track_(track), doc_(doc), fps_(fps), count_(track ? track->GetKeyCount() : 0) {
  if (count_ < 1) return;
  first_ = key(0);
  last_ = key(count_ - 1);
  a_ = first_;
  b_ = count_ > 1 ? key(1) : first_;
}

Hsound_track_walk::Key Hsound_track_walk::key(LONG index) const {
  BaseTime time;
  Real value = 0.0;
  track_->GetKey(index, &time, &value);
  return Key{walk_key_seconds(time), value};
}

double Hsound_track_walk::host_value(LONG j) const {
  return track_ ? track_->GetValue(doc_, BaseTime(sound_sample_seconds(j)), fps_) : 0.0;
}

void Hsound_track_walk::move_to(double t) {
  // Mostly the same keys as before or the next few.
  if (!(t < a_.seconds)) {
    for (int step = 0; step < 4 && !(t < b_.seconds); ++step) {
      ++at_;
      a_ = b_;
      b_ = key(at_ + 1);
    }
    if (t < b_.seconds) return;
  }
  // Otherwise the last key not after t, searched among all: key lo is not
  // after t, key hi is.
  LONG lo = 0;
  LONG hi = count_ - 1;
  while (hi - lo > 1) {
    const LONG mid = lo + (hi - lo) / 2;
    if (key(mid).seconds <= t) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  at_ = lo;
  a_ = key(lo);
  b_ = key(lo + 1);
}

Hsound_track_walk::Stretch Hsound_track_walk::stretch_from(LONG from, LONG end) {
  const double t = sound_sample_seconds(from);
  Stretch s;
  if (count_ < 1) {
    s.to = end;
    return s;
  }
  if (t < first_.seconds) {
    s.to = walk_first_sample_from(first_.seconds, from, end);
    s.value = first_.value;
    return s;
  }
  if (!(t < last_.seconds)) {
    s.to = end;
    s.value = last_.value;
    return s;
  }
  move_to(t);
  s.to = walk_first_sample_from(b_.seconds, from, end);
  s.a = a_;
  s.b = b_;
  // Between two equal keys the line adds +0 to the first key's value.
  s.constant = b_.value - a_.value == 0.0;
  s.value = a_.value + 0.0;
  return s;
}

void Hsound_track_walk::fill_line(const Stretch& s, LONG from, double* piece, Hsound_line_fractions* shared) {
  // The host's line between two keys, in its order of operations.
  const double a_seconds = s.a.seconds;
  const double span = s.b.seconds - s.a.seconds;
  const double a_value = s.a.value;
  const double rise = s.b.value - s.a.value;
  const LONG n = s.to - from;
  if (!shared || n > Hsound_line_fractions::capacity) {
    for (LONG j = 0; j < n; ++j) piece[j] = a_value + rise * ((sound_sample_seconds(from + j) - a_seconds) / span);
    return;
  }
  const bool held = shared->from <= from && s.to <= shared->to && walk_same_bits(shared->a_seconds, a_seconds) &&
                    walk_same_bits(shared->span, span);
  if (!held) {
    for (LONG j = 0; j < n; ++j) shared->fraction[j] = (sound_sample_seconds(from + j) - a_seconds) / span;
    shared->from = from;
    shared->to = s.to;
    shared->a_seconds = a_seconds;
    shared->span = span;
  }
  const double* fraction = shared->fraction + (from - shared->from);
  for (LONG j = 0; j < n; ++j) piece[j] = a_value + rise * fraction[j];
}

bool Hsound_track_walk::values(LONG start, LONG end, double* out, double& constant, Hsound_line_fractions* shared) {
  for (LONG from = start; from < end;) {
    const Stretch s = stretch_from(from, end);
    const double first = host_value(from);
    const double last = host_value(s.to - 1);
    if (s.constant && from == start && s.to == end && walk_same_bits(first, s.value) &&
        walk_same_bits(last, s.value)) {
      constant = s.value;
      return true;
    }
    double* piece = out + (from - start);
    if (s.constant) {
      std::fill(piece, piece + (s.to - from), s.value);
    } else {
      fill_line(s, from, piece, shared);
    }
    piece[0] = first;
    piece[s.to - 1 - from] = last;
    from = s.to;
  }
  return false;
}
