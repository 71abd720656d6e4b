// A file that holds some bytes and then claims a size far beyond them,
// without taking the disk or the time the size would: the rest reads as
// zeros.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

// Writes `bytes` to `path` and stretches the file to `size` bytes; false
// when either fails.
inline bool WriteSparseFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::uint64_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const bool made = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
                    ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  return ::close(fd) == 0 && made;
}

// Writes `head`, then `hole` bytes that read as zeros without being written,
// then `tail`: a file whose middle is far larger than what it takes. False
// when a step fails.
inline bool WriteSparseFileWithHole(const std::string& path, const std::vector<std::uint8_t>& head,
                                    std::uint64_t hole, const std::vector<std::uint8_t>& tail) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  const bool made = ::write(fd, head.data(), head.size()) == static_cast<ssize_t>(head.size()) &&
                    ::lseek(fd, static_cast<off_t>(hole), SEEK_CUR) >= 0 &&
                    ::write(fd, tail.data(), tail.size()) == static_cast<ssize_t>(tail.size());
  return ::close(fd) == 0 && made;
}
