// Animation tracks: the values of one parameter over time.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include "hostsdk/hs_node.h"

// The type number of tracks.
enum : LONG { HOST_TRACK = 5810 };

class CTrack : public BaseList2D {
 public:
  // A new track without keys for the parameter id of bl's kind; not yet
  // inserted (use BaseList2D::InsertTrackLast). Null when bl is null or the
  // host cannot make it.
  static CTrack* Alloc(BaseList2D* bl, const DescID& id);
  // Takes the track off its node and frees it; track becomes null.
  static void Free(CTrack*& track);

  CTrack* GetNext() const { return static_cast<CTrack*>(GeListNode::GetNext()); }
  CTrack* GetPred() const { return static_cast<CTrack*>(GeListNode::GetPred()); }

  const DescID& GetDescriptionID() const { return id_; }

  // Sets the value at a time; a key at an equal time is replaced. A time that
  // is no finite number of seconds is ignored.
  void SetKey(const BaseTime& time, Real value);
  LONG GetKeyCount() const { return static_cast<LONG>(keys_.size()); }
  // The index-th key in time order; FALSE (outputs untouched) outside the keys.
  Bool GetKey(LONG index, BaseTime* time, Real* value) const;
  // The value at time: linear between keys, the first or last key's value
  // outside them (the first for a time that is no finite number), 0 without
  // keys. doc and fps are accepted for the host's
  // signature; linear keys need neither.
  Real GetValue(const BaseDocument* doc, const BaseTime& time, LONG fps) const;

 protected:
  explicit CTrack(const DescID& id);
  ~CTrack() override;
  Bool CopyDataTo(HostAtom& dst, COPYFLAGS flags, AliasTrans& trans) const override;

 private:
  friend struct HostNodeAccess;
  struct Key {
    BaseTime time;
    Real seconds;  // time.Get(), kept so that a lookup divides no key's time
    Real value;
  };

  DescID id_;
  std::vector<Key> keys_;  // sorted by time
  // Where the last lookup fell: sound and animation read a track at times
  // that mostly advance, so the next one usually lands in the same interval.
  // Only a hint, checked before use; atomic, as threads may read one track.
  mutable std::atomic<std::size_t> last_interval_{0};
};
