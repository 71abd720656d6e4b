// The segment classifier of the branch generator: turns a branch position,
// given as a fraction, into the trunk segment that carries it and the
// fraction within that segment.
//
// Description mode 1 treats every segment alike (the caller names the
// segment); mode 2 lays the segments end to end. Placement type 3 reads the
// fraction relative to the range lo..hi, type 4 relative to the whole length,
// accepting only positions inside the range.
#pragma once

#include "hostsdk/hs_types.h"
#include "my_standards/core/susi0_autoarray.h"

enum Eseglen_descriptionAmode : LONG {
  ESEGLEN_NONE = 0,
  ESEGLEN_ALL_SAME = 1,            // description mode: every segment alike
  ESEGLEN_SUM_THEM = 2,            // description mode: the segments end to end
  ESEGLEN_RELATIVE_TO_RANGE = 3,   // placement type: 0 at the range start, 1 at its end
  ESEGLEN_WHOLE_LENGTH = 4,        // placement type: over the whole length, inside the range only
};

// Classes of a segment in description mode 2.
enum : LONG {
  SEGCLASS_NONE = 0,
  SEGCLASS_BEFORE = 3,        // before the range
  SEGCLASS_RANGE_STARTS = 4,  // the range starts inside it
  SEGCLASS_INSIDE = 5,        // it lies within the range
  SEGCLASS_RANGE_ENDS = 6,    // the range ends inside it
  SEGCLASS_AFTER = 7,         // after the range (or of length 0 within it)
  SEGCLASS_STARTS_AND_ENDS = 8,
};

// Status codes of a query.
enum : LONG {
  SEGSTATUS_WHOLE_FOUND = 300,        // + 100 per class 4, 5, 6, 8 in that order
  SEGSTATUS_RANGE_FOUND = 1200,       // the same for placement type 3
  SEGSTATUS_ALL_SAME_WHOLE = 3100,
  SEGSTATUS_ALL_SAME_RANGE = 3200,
  SEGSTATUS_WHOLE_BEFORE = -100,      // a segment before the range was passed
  SEGSTATUS_RANGE_BEFORE = -1100,
  SEGSTATUS_WHOLE_STOPPED = -200,     // stopped at a segment of class 7
  SEGSTATUS_RANGE_STOPPED = -1200,
  SEGSTATUS_OUTSIDE_RANGE = -3800,    // mode 1, type 4: outside the range
  SEGSTATUS_NOTHING_FOUND = -9999,    // mode 2, type 4: nothing found
  SEGSTATUS_ERROR_MARK = 1701999199,  // mode 1: written first, stays for an unknown type or segment
};

// Window ends of a segment outside the range, which no fraction in [0, 1) reaches.
inline constexpr Real segdes_no_whole_window = -1.2345;
inline constexpr Real segdes_no_range_window = -2.2345;

// The description of one segment.
struct Hsegdes_record {
  LONG valid = 0;        // 1 once described
  LONG zero_length = 0;  // 1 when the segment has length 0
  LONG seg_class = SEGCLASS_NONE;
  Real segment_start = 0.0;  // s / T and e / T (mode 1: 0 and 1)
  Real segment_end = 0.0;
  Real range_at_start = 0.0;  // (s - L0) / (L1 - L0) and (e - L0) / (L1 - L0) (mode 1: 0 and 1)
  Real range_at_end = 0.0;
  Real whole_window[2] = {0.0, 0.0};  // the part inside the range, as fractions of T
  Real range_window[2] = {0.0, 0.0};  // the same part as fractions of the range
  // Scratch of the classification that no query reads.
  LONG last_nonzero = -1;  // the last segment of non-zero length up to this one
  Real length = 0.0;
  Real share = 0.0;  // length / T
};

// The query record.
struct Tresult_classifier_record {
  Real fraction = 0.0;  // input: the branch position
  LONG segment = -1;    // input: the segment of description mode 1
  LONG result = -1;     // output: the segment found, or -1
  LONG status = 0;      // output: status code
  Real local = 0.0;     // output: the fraction within the found segment
};

class TsegmentClassifierA {
 public:
  // Arguments of getsegdes overloads that describe nothing.
  struct Hsollnicht {};
  struct Hsollauchnicht {};

  explicit TsegmentClassifierA(LONG n) : count(n > 0 ? n : 0) {}

  // The nine arrays for count segments; FALSE, with every array released,
  // when memory runs out.
  Bool createarrs();
  // TRUE when the arrays exist for every segment.
  bool arrays_ready() const;
  // Lengths, offsets, fractions and T from the given lengths; 1. With T = 0
  // every fraction is 0.
  LONG init();
  // Classifies in `mode` when needed and answers the description of segment
  // i; null for an index outside 0..count-1 or without arrays.
  Hsegdes_record* getsegdes(LONG i, Eseglen_descriptionAmode mode);
  Hsegdes_record* getsegdes(Hsollnicht&) { return nullptr; }
  Hsegdes_record* getsegdes(Hsollauchnicht&) { return nullptr; }

  // The query of the last classification's mode; flag non-zero answers 9999
  // and changes nothing.
  LONG fill_from_percent(Tresult_classifier_record& rec, LONG flag, Eseglen_descriptionAmode type);
  LONG fill_from_percent_Eseglenmode_segs_sum_them(Tresult_classifier_record& rec, Eseglen_descriptionAmode type);
  LONG fill_from_percent_Eseglenmode_segs_all_same(Tresult_classifier_record& rec, Eseglen_descriptionAmode type);
  // -1 when flag is non-zero or the record holds a negative result or
  // status, else the record's result.
  LONG fill_from_percent_adjust(Tresult_classifier_record& rec, LONG unused_a, LONG unused_b, LONG flag);

  // Sets the given and the working range as they come, unordered; TRUE when
  // the classifier has segments.
  Bool put_lo_hi_perc(Real lo, Real hi);
  void onput_lo_hi();

  LONG count = 0;
  LONG dirty = 1;
  Real range_start = 0.0;  // as given
  Real range_end = 0.0;
  Real lo = 0.0;  // as used by the classification
  Real hi = 0.0;
  Real total = 0.0;
  LONG collapsed = 0;
  T_auto_bDelete_array<Real> given_lengths;
  T_auto_bDelete_array<Real> lengths;
  T_auto_bDelete_array<Real> start_offsets;
  T_auto_bDelete_array<Real> end_offsets;
  T_auto_bDelete_array<Real> start_fractions;
  T_auto_bDelete_array<Real> end_fractions;
  T_auto_bDelete_array<LONG> filled;
  T_auto_bDelete_array<LONG> nonzero;
  T_auto_bDelete_array<Hsegdes_record> descriptions;
  Eseglen_descriptionAmode mode = ESEGLEN_NONE;

 private:
  void release_arrays();
  void classify_all_same();
  void classify_sum_them();
  // Start and end segment of the range among the segments of non-zero length.
  void find_range_segments(Real l0, Real l1, LONG& first, LONG& last) const;
  LONG class_of(LONG i, LONG first, LONG last, Real l0, Real l1) const;
  void describe_windows(Hsegdes_record& d, LONG i, Real l0, Real l1) const;
};

// The classifier of one evaluation with its range: owned by the evaluation
// record, queried during placement.
class TsegmentClassifierAparent {
 public:
  // Range kinds.
  enum : LONG {
    RANGE_ORDINARY = 0,
    RANGE_REVERSED = 1,   // given with start above end
    RANGE_COLLAPSED = 3,  // start and end one value, widened by 0.01 each way
  };

  TsegmentClassifierAparent() = default;
  ~TsegmentClassifierAparent();
  TsegmentClassifierAparent(const TsegmentClassifierAparent&) = delete;
  TsegmentClassifierAparent& operator=(const TsegmentClassifierAparent&) = delete;

  // A new classifier for n segments with the range start..end (replacing one
  // made before). FALSE when it or its arrays cannot be allocated; every
  // query then answers -1.
  Bool init(LONG n, Real start, Real end, Eseglen_descriptionAmode type, Eseglen_descriptionAmode mode);
  // Puts the length of segment i; once every length is put, classifies in
  // the description mode. TRUE when i names a segment.
  Bool put_len(LONG i, Real length);
  // The query: the segment found, or -1. Callers pass flag 0 and check -1.
  LONG fill_Tres_from_percent(Tresult_classifier_record& rec, LONG flag, LONG check);

  TsegmentClassifierA* classifier = nullptr;
  Eseglen_descriptionAmode placement_type = ESEGLEN_NONE;
  Eseglen_descriptionAmode description_mode = ESEGLEN_NONE;
  Real requested_start = 0.0;
  Real requested_end = 0.0;
  Real start = 0.0;  // the range in use, start below end
  Real end = 0.0;
  LONG range_kind = RANGE_ORDINARY;

 private:
  void release();
  bool usable() const { return classifier && classifier->arrays_ready(); }
};
