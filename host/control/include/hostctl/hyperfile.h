// Scene-file streams in memory, for tests that truncate or corrupt them.
#pragma once

#include <cstdint>
#include <vector>

#include "hostsdk/hs_hyperfile.h"

namespace hostctl {
// A stream that reads the given bytes, as if opened on a file holding them.
// Null when memory runs out.
HyperFile* NewReadingHyperFile(const std::vector<std::uint8_t>& bytes);
// The same, taking over the bytes.
HyperFile* NewReadingHyperFile(std::vector<std::uint8_t>&& bytes);
// A stream open for writing into memory.
HyperFile* NewWritingHyperFile();
// What a stream holds so far.
std::vector<std::uint8_t> HyperFileBytes(const HyperFile* hf);
// Counts the values every writing stream writes from now on: after `values`
// more, the next write fails with HYPERFILE_IO (that stream keeps the error)
// and the injection is spent. Negative turns it off.
void FailHyperFileWriteAfter(std::int64_t values);
// TRUE when a reading stream has no value left.
bool HyperFileAtEnd(const HyperFile* hf);
}  // namespace hostctl
