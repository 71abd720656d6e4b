// An animated setting of a sound read at its samples: the host's value of
// the track at every sample's time (sample j at j / 44100 seconds), bit for
// bit, for whole blocks of samples at once.
//
// The host finds a track's value for one time at a time. The samples of a
// sound are visited in increasing time, so the walk keeps the keys it stands
// between and moves on from there, works out where the next key starts, and
// computes the samples in between in one plain loop (or not at all when the
// value does not change there). The first and last sample of every such
// stretch, where the host's own rules for a time equal to a key's decide,
// come from the host itself.
#pragma once

#include "hostsdk/hs_types.h"

class BaseDocument;
class CTrack;

inline constexpr double sound_seconds_per_sample = 0.000022675736961451248;  // 1 / 44100

// The time of sample j in seconds.
inline double sound_sample_seconds(LLONG j) { return static_cast<double>(j) * sound_seconds_per_sample; }

// Where each sample lies on the line between two keys, for one stretch of
// samples: tracks keyed at the same times (gains keyed together) share it,
// so that its division is made once for all of them.
struct Hsound_line_fractions {
  static constexpr LONG capacity = 4096;
  LONG from = 0;
  LONG to = 0;  // from..to-1 held; none at first
  double a_seconds = 0.0;
  double span = 0.0;
  double fraction[capacity];
};

class Hsound_track_walk {
 public:
  // The track must outlive the walk and keep its keys meanwhile; a null
  // track reads as a track without keys (0 everywhere).
  Hsound_track_walk(const CTrack* track, const BaseDocument* doc, LONG fps);

  // The track's values at samples start..end-1 (start >= 0, start < end).
  // When they are all one value, answers true with it in `constant` and
  // leaves `out` alone; otherwise fills out[0..end-start-1] and answers
  // false. Any order of calls is right; increasing, adjoining ranges are the
  // fast one. With `shared`, a stretch between keys whose line fractions it
  // holds takes them from there, and one it does not hold leaves its own.
  bool values(LONG start, LONG end, double* out, double& constant, Hsound_line_fractions* shared = nullptr);

 private:
  struct Key {
    double seconds = 0.0;
    double value = 0.0;
  };
  // Samples from..to-1 over which the value follows one rule: a constant,
  // or the straight line between the keys `a` and `b`.
  struct Stretch {
    LONG to = 0;
    bool constant = true;
    double value = 0.0;
    Key a;
    Key b;
  };

  Key key(LONG index) const;
  double host_value(LONG j) const;
  // Moves to the keys around t (first key's time <= t < last key's).
  void move_to(double t);
  Stretch stretch_from(LONG from, LONG end);
  static void fill_line(const Stretch& s, LONG from, double* piece, Hsound_line_fractions* shared);

  const CTrack* track_;
  const BaseDocument* doc_;
  LONG fps_;
  LONG count_ = 0;
  Key first_;
  Key last_;
  LONG at_ = 0;  // a_ is key at_, b_ key at_ + 1
  Key a_;
  Key b_;
};
