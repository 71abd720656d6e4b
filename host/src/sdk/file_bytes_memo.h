// What the host made of a file's bytes (a decoded image, a parsed resource),
// kept by path together with those bytes. A module reads the same resource
// files at every start, and the same bytes always give the same result, so a
// later read of identical bytes takes the kept result instead of decoding or
// parsing them again; a file that changed in any byte is made afresh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace hostimpl {

template <typename Result>
class FileBytesMemo {
 public:
  // Files larger than this are not kept: resources are small, and a large
  // file would hold its bytes twice for the life of the process.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;
  static constexpr std::size_t kMaxFiles = 1024;

  // Copies into *out the result kept for `path` when it was made from exactly
  // `bytes`; false when there is none, or no memory for the copy.
  bool CopyKept(const std::string& path, const std::vector<std::uint8_t>& bytes, Result* out) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto it = kept_.find(path);
    if (it == kept_.end() || it->second.bytes != bytes) return false;
    try {
      *out = it->second.result;
    } catch (const std::bad_alloc&) {
      return false;
    }
    return true;
  }

  // Keeps `result` as what `bytes`, read from `path`, give. Without memory,
  // or for a large file, nothing is kept. Once full it starts afresh.
  void Keep(const std::string& path, std::vector<std::uint8_t> bytes, const Result& result) noexcept {
    if (bytes.size() > kMaxFileBytes) return;
    const std::lock_guard<std::mutex> lock(mutex_);
    try {
      if (kept_.size() >= kMaxFiles && kept_.find(path) == kept_.end()) kept_.clear();
      Entry& entry = kept_[path];
      entry.bytes = std::move(bytes);
      entry.result = result;
    } catch (const std::bad_alloc&) {
      kept_.erase(path);
    }
  }

 private:
  struct Entry {
    std::vector<std::uint8_t> bytes;
    Result result;
  };

  mutable std::mutex mutex_;
  std::map<std::string, Entry> kept_;
};

}  // namespace hostimpl
