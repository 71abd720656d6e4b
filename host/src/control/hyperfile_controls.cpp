// The host controls of streams in memory.
#include <new>
#include <utility>

#include "hostctl/hyperfile.h"
#include "hyperfile_streams.h"

namespace hostctl {

HyperFile* NewReadingHyperFile(const std::vector<std::uint8_t>& bytes) {
  try {
    // Copies the bytes first; memory running out during the copy gives nullptr instead of an
    // exception.
    return hostimpl::NewReadingHyperFile(std::vector<std::uint8_t>(bytes));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
HyperFile* NewReadingHyperFile(std::vector<std::uint8_t>&& bytes) {
  // Moves the caller's bytes on, so no copy is made here and nothing is caught.
  return hostimpl::NewReadingHyperFile(std::move(bytes));
}
HyperFile* NewWritingHyperFile() { return hostimpl::NewWritingHyperFile(); }
std::vector<std::uint8_t> HyperFileBytes(const HyperFile* hf) { return hostimpl::HyperFileBytes(hf); }
void FailHyperFileWriteAfter(std::int64_t values) { hostimpl::FailHyperFileWriteAfter(values); }
bool HyperFileAtEnd(const HyperFile* hf) { return hostimpl::HyperFileAtEnd(hf); }

}  // namespace hostctl
