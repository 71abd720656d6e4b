// Replacing a file's whole content so that a failed save never damages the
// file it was meant to replace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostimpl/file_records.h"

namespace host_files {

// Writes bytes to a new file in the same folder as path, flushes it to disk
// and renames it over path. On any failure path stays as it was, the new file
// is removed, and the answer is false.
bool ReplaceFileContent(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The same in steps, for content written piece by piece: the temporary file
// next to path (its descriptor, or -1 when it cannot be made), flushing it to
// disk, and putting it in place of path once it is `complete` and closed. A
// temporary that is not complete, or cannot be renamed, is removed; path then
// stays as it was and the answer is false.
int CreateTemporaryBeside(const std::string& path, std::string* temporary);
bool FlushToDisk(int fd);
bool PutInPlace(const std::string& temporary, const std::string& path, bool complete);

// The step of the next replacements that the tests made fail (file.cpp).
hostimpl::ReplaceStep InjectedReplaceFailure();

}  // namespace host_files
