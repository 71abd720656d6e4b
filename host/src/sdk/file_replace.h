// Replacing a file's whole content so that a failed save never damages the
// file it was meant to replace.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostctl/files.h"

namespace host_files {

// Writes bytes to a new file in the same folder as path, flushes it to disk
// and renames it over path. On any failure path stays as it was, the new file
// is removed, and the answer is false.
bool ReplaceFileContent(const std::string& path, const std::vector<std::uint8_t>& bytes);

// The step of the next replacements that the tests made fail (file.cpp).
hostctl::ReplaceStep InjectedReplaceFailure();

}  // namespace host_files
