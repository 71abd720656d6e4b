// An index from pointers to numbers (open addressing, linear probing) whose
// table comes from the module's nothrow allocator: growing answers false,
// with the index unchanged, where a standard map would throw or end the host.
#pragma once

#include <cstddef>

#include "hostsdk/hs_types.h"

class PointerIndex {
 public:
  PointerIndex() = default;
  ~PointerIndex() { Clear(); }
  PointerIndex(const PointerIndex&) = delete;
  PointerIndex& operator=(const PointerIndex&) = delete;

  // Room for `count` keys without another allocation; false when memory runs out.
  bool Reserve(std::size_t count);
  // Adds `key` (not null) with `value`, or replaces its value; false, with the
  // index unchanged, when the table cannot grow.
  bool Insert(const void* key, ULONG value);
  // The value of `key` into *value; false when the key is not there.
  bool Find(const void* key, ULONG* value) const;
  void Erase(const void* key);
  // Gives the table back; the index is empty afterwards.
  void Clear();
  std::size_t Size() const { return size_; }

 private:
  struct Slot {
    const void* key = nullptr;  // null: empty
    ULONG value = 0;
  };

  std::size_t Home(const void* key) const;
  std::size_t Next(std::size_t position) const { return (position + 1) & (capacity_ - 1); }
  // Position of `key`, or of the empty slot where it would go.
  std::size_t Probe(const void* key) const;
  bool Rehash(std::size_t capacity);
  // Closes the hole at `hole` so later keys of a probe run stay reachable.
  void ShiftBackAfter(std::size_t hole);

  Slot* slots_ = nullptr;
  std::size_t capacity_ = 0;  // zero or a power of two
  std::size_t size_ = 0;
};
