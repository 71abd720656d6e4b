// In-place sorts of an array of doubles that tell the caller about every
// exchange, so companion data can be exchanged alongside.
//
// Mode 1 sorts ascending, mode 2 descending; any other mode, a count below 2
// or a null array leaves everything unchanged. Both sorts take quadratic time;
// they are meant for a handful of entries.
#pragma once

#include "hostsdk/hs_types.h"

// Told after the sort exchanged entries i and j.
class TBaseSortRecord {
 public:
  virtual void exchanged(LONG i, LONG j) = 0;
  virtual ~TBaseSortRecord() = default;
};

// A second record of the same shape, for companion data of another kind.
class TBaseSortRecordCmpl : public TBaseSortRecord {};

enum : LONG {
  SORT_AUFSTEIGEND = 1,
  SORT_ABSTEIGEND = 2,
};

// Selection sort: each place from the front takes the extreme of the rest,
// exchanged in only when it is not already there. Ascending takes the last of
// equal minima, descending the first of equal maxima.
void sortieren_Real_otherarr__(LONG count, LONG mode, Real* values, TBaseSortRecord* rec);

// Exchange sort: for every i and every j > i the entries are exchanged when
// values[i] >= values[j] (ascending; equal values are exchanged too) or
// values[i] < values[j] (descending).
void sortieren_Real_otherarr_(LONG count, LONG mode, Real* values, TBaseSortRecord* rec);
