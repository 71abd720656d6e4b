// A growable array of plain values whose storage comes from the module's
// nothrow allocator: growing answers false, with the array unchanged, where a
// standard container would throw or end the host.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "my_standards/core/susi0_alloc.h"

// `count` value-initialised values in one block of the allocation hook, or
// null. The block goes back with HostOS_punkt_Ge_pfeil_Free, the same in the
// module and in a process that keeps its own global operators.
template <typename T>
T* AllocateValues(std::size_t count, LONG line, const char* file) {
  static_assert(std::is_trivially_destructible_v<T>);
  if (count > static_cast<std::size_t>(MAXLONGl) / sizeof(T)) return static_cast<T*>(refuse_block_past_limit());
  void* block = HostOS_operator_alloc(count * sizeof(T), line, file, ALLOC_KIND_NEW_ARRAY_POS);
  if (!block) return nullptr;
  T* values = static_cast<T*>(block);
  std::uninitialized_value_construct_n(values, count);
  return values;
}

template <typename T>
class NothrowGrowArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

 public:
  NothrowGrowArray() = default;
  ~NothrowGrowArray() { Clear(); }
  NothrowGrowArray(const NothrowGrowArray&) = delete;
  NothrowGrowArray& operator=(const NothrowGrowArray&) = delete;

  // Room for `count` values without another allocation; false when memory
  // runs out.
  bool Reserve(std::size_t count) {
    if (count <= capacity_) return true;
    const std::size_t capacity = std::max({count, capacity_ * 2, kSmallestCapacity});
    T* fresh = AllocateValues<T>(capacity, __LINE__, __FILE__);
    if (!fresh) return false;
    std::copy_n(data_, size_, fresh);
    HostOS_punkt_Ge_pfeil_Free(data_);
    data_ = fresh;
    capacity_ = capacity;
    return true;
  }
  bool Append(const T& value) {
    if (!Reserve(size_ + 1)) return false;
    data_[size_++] = value;
    return true;
  }
  void RemoveLast() { --size_; }
  // Gives the storage back; the array is empty afterwards.
  void Clear() {
    HostOS_punkt_Ge_pfeil_Free(data_);
    data_ = nullptr;
    size_ = capacity_ = 0;
  }

  std::size_t Size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  static constexpr std::size_t kSmallestCapacity = 8;

  T* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
