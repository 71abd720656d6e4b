// Reading a whole file the host was named, refusing anything but a regular
// file: a directory would claim an absurd size, and reading a FIFO or a device
// could block for ever.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hostimpl {

// An open file descriptor, closed on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Hands the descriptor on: it is no longer closed here.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

enum class FileReadResult {
  kRead,
  kCannotOpen,     // missing, or no permission
  kNotRegular,     // a directory, FIFO, device or socket
  kOutOfMemory,    // no memory for the file's bytes
  kReadFailed,
};

struct FileRead {
  FileReadResult result = FileReadResult::kCannotOpen;
  int error = 0;       // errno of a failed open or read
  std::string kind;    // kNotRegular: what the path names ("a directory", "a FIFO", ...)
};

// Reads the file at `path` into *bytes (emptied first). Never throws.
FileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>* bytes);

// Opens the regular file at `path` for reading, with what ReadRegularFile
// refuses refused alike: kRead with *fd (the caller closes it) and *size.
FileRead OpenRegularFile(const std::string& path, int* fd, std::uint64_t* size);

// What a file of `mode` that is no regular file is: "a directory", "a FIFO",
// "a device", "a socket".
const char* KindOfFile(mode_t mode);

// What went wrong, as the end of a sentence about the file ("is a directory,
// not a regular file"); empty for kRead.
std::string DescribeFileRead(const FileRead& read);

}  // namespace hostimpl
