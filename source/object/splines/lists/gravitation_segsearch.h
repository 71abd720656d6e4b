// The record of a segment search over split splines: whether the search has
// walked a spline yet, the number of the segment it makes next, the smallest
// index asked for before it started making segments, and the objects it
// found, in the order they were found.
//
// A search that splits splines piece by piece and keeps what it meets may
// carry its state in one of these; it belongs to that search alone and keeps
// the result records (Tmy_BaseObject_list_rec) until it goes, never their
// objects.
#pragma once

#include "hostsdk/hs_object.h"
#include "object/splines/lists/gravitation_splinelist.h"

class TGetSegSpliHdl_info {
 public:
  TGetSegSpliHdl_info() = default;
  // Frees the result records; the objects in them stay with their owners.
  ~TGetSegSpliHdl_info();
  // The record owns its result chain; a copy would free it twice.
  TGetSegSpliHdl_info(const TGetSegSpliHdl_info&) = delete;
  TGetSegSpliHdl_info& operator=(const TGetSegSpliHdl_info&) = delete;

  // One more spline walked: the segment number goes from none to 1, then up by one.
  void lauf_durch(LONG unused);
  // The segment number once a spline was walked, else 0.
  LONG get_curr_createsegnum(LONG unused) const;
  // While no segment is made yet, keeps the smallest value given.
  void put_forsrch_minmax(LONG value, LONG unused);
  // Appends a result record for `object` and answers the new result count;
  // -1, with the results unchanged, when memory runs out.
  LONG put_baseobject_result(BaseObject* object, LONG unused);
  // The results stay until the record goes.
  void clear_result_list(LONG) {}
  // Answers the fixed -22: the results are read from `results` itself.
  LONG get_result_object(LONG) const { return -22; }

  Bool walked = FALSE;
  LONG createsegnum = -1;  // -1: none yet
  LONG forsrch_min = -1;   // -1: none yet
  LONG result_count = 0;
  Tmy_BaseObject_list_rec* results = nullptr;  // first result record
};
