// The runs of points of a host spline, read safely.
//
// A spline with segment records holds one run per record: the record's count
// of points, following the points of the runs before it, with the record's
// closed flag. A spline without records is one run of all its points, closed
// when the spline is. Records with a negative count, or counts that add up to
// more points than the spline has, make the spline's runs invalid: nothing of
// such a spline is read.
#pragma once

#include "hostsdk/hs_spline.h"
#include "hostsdk/hs_tag.h"

struct Tspline_run {
  LONG index = 0;   // which run (segment record)
  LONG first = 0;   // index of its first point
  LONG count = 0;   // its number of points
  Bool closed = FALSE;
};

class Tspline_runs {
 public:
  // A null spline has no runs and is not valid.
  explicit Tspline_runs(const SplineObject* spline);

  bool valid() const { return valid_; }
  // Runs of a valid spline: its record count, or 1 without records; else 0.
  LONG count() const { return valid_ ? run_count_ : 0; }
  LONG point_count() const { return point_count_; }

  class iterator {
   public:
    const Tspline_run& operator*() const { return run_; }
    const Tspline_run* operator->() const { return &run_; }
    iterator& operator++();
    bool operator!=(const iterator& o) const { return run_.index != o.run_.index; }

   private:
    friend class Tspline_runs;
    iterator(const Tspline_runs* runs, LONG index);
    void Load();
    const Tspline_runs* runs_;
    Tspline_run run_;
  };
  // The runs in order (none for an invalid spline).
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, count()); }

 private:
  const Segment* records_ = nullptr;
  LONG run_count_ = 0;
  LONG point_count_ = 0;
  Bool spline_closed_ = FALSE;
  bool valid_ = false;
};

// The spline's tangents when it has one pair per point, else null.
const Tangent* spline_tangents_r(const SplineObject* spline);
Tangent* spline_tangents_w(SplineObject* spline);
