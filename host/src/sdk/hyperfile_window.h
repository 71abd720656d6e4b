// Reading scene files without holding them whole, for the host's own scene
// reader: a plug-in's record of hundreds of megabytes is read by the plug-in
// from where it lies, in the stream's memory or in the file, with no copy of
// it in between.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

// A stream reading the regular file open on `fd` (which it takes over) of
// `size` bytes as it goes, as if opened on it. Null when memory runs out.
HyperFile* NewReadingHyperFileOnFile(int fd, std::uint64_t size);

// Passes the next value of a reading stream, a memory block, giving where
// it lies in the stream and its size. FALSE, with the stream's error set,
// where ReadMemory would fail.
bool ReadMemoryWindow(HyperFile& hf, std::size_t* at, std::size_t* size);

// A stream reading the `size` bytes at `at` of `parent` as if opened on a
// file holding them. The parent must outlive it and not be read meanwhile.
// Null when memory runs out.
HyperFile* NewReadingWindow(const HyperFile& parent, std::size_t at, std::size_t size);

}  // namespace hostimpl
