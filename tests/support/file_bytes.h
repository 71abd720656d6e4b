// Whole files as byte strings, for tests that check what was written.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

// Every byte of the file, or "" when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) return {};
  std::string bytes(size, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}
