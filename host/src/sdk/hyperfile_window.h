// Reading a stream's memory blocks where they lie, for the host's own scene
// reader: a plug-in's record of hundreds of megabytes is then read by the
// plug-in without a second copy of it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

// The next value of a reading stream, a memory block, where it lies in the
// stream's bytes: valid while the stream lives and is not reopened. FALSE,
// with the stream's error set, where ReadMemory would fail.
bool ReadMemoryInPlace(HyperFile& hf, const std::uint8_t** data, std::size_t* size);

// A stream reading the `size` bytes at `data` as if opened on a file holding
// them; it does not own them, and they must outlive it. Null when memory
// runs out.
HyperFile* NewReadingHyperFileOver(const std::uint8_t* data, std::size_t size);

}  // namespace hostimpl
