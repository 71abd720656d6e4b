// What the host's own readers ask of a reading stream beyond the SDK's calls.
#pragma once

#include <cstddef>

#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

// The fewest bytes a LONG takes in a stream: its type tag and its four bytes.
inline constexpr std::size_t kStoredLongBytes = 1 + sizeof(LONG);

// Bytes of a reading stream not yet read; 0 for any other stream.
std::size_t BytesLeftToRead(const HyperFile& hf);

}  // namespace hostimpl
