// Streams in memory, which the host's own scene code uses for the plug-ins'
// records, and its controls for tests that truncate or corrupt them
// (hostctl/hyperfile.h has what each does).
#pragma once

#include <cstdint>
#include <vector>

#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

// Streams open on bytes to read, or empty to write; null when memory runs out.
HyperFile* NewReadingHyperFile(std::vector<std::uint8_t>&& bytes);
HyperFile* NewWritingHyperFile();
std::vector<std::uint8_t> HyperFileBytes(const HyperFile* hf);
bool HyperFileAtEnd(const HyperFile* hf);
// The write failure injected into every writing stream.
void FailHyperFileWriteAfter(std::int64_t values);

}  // namespace hostimpl
