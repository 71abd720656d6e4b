// The inputs kept for the fuzzers (below VANTREL_FUZZ_INPUTS), for the tests
// that replay them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

inline std::vector<std::uint8_t> FuzzInputBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The regular files in the folder; none when it is missing.
inline std::vector<std::filesystem::path> FuzzInputsIn(const char* folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(VANTREL_FUZZ_INPUTS) / folder, error)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  return files;
}
