/*
 * Reads a named file whole into memory, accepting only regular files. OpenRegularFile opens the
 * file without blocking, checks its type with fstat on that same descriptor, and hands back the
 * descriptor and the size. ReadRegularFile builds on it: it sizes the buffer from that size and
 * fills it with ReadAll. Every outcome is reported in a FileRead, whose result DescribeFileRead
 * turns into the end of a sentence. A Descriptor closes the file on each early return.
 */
#include "regular_file.h"

#include "file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace hostimpl {
namespace {

// Fills *bytes from fd; a file that shrank meanwhile gives what it still holds.
bool ReadAll(int fd, std::vector<std::uint8_t>* bytes, int* error) {
  size_t done = 0;
  // Reads at most the size fstat gave, so a file that grew after the check is cut at that size;
  // interrupted reads (EINTR) are retried.
  while (done < bytes->size()) {
    const ssize_t n = ::read(fd, bytes->data() + done, bytes->size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      *error = errno;
      return false;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  // Shrinks to the bytes actually read: a file of 100 bytes that dropped to 60 leaves 60.
  bytes->resize(done);
  return true;
}

}  // namespace

const char* KindOfFile(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

FileRead OpenRegularFile(const std::string& path, int* fd, std::uint64_t* size) {
  FileRead read;
  *fd = -1;
  *size = 0;
  // Non-blocking, so that opening a FIFO without a writer returns at once;
  // the check below refuses it anyway.
  // A file saved with others and not yet in place reads as it will be.
  Descriptor opened(::open(host_files::FileToRead(path).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  // Leaves result at its default kCannotOpen, so a failed open and a failed fstat both report
  // through error.
  if (opened.get() < 0 || ::fstat(opened.get(), &info) != 0) {
    read.error = errno;
    return read;
  }
  if (!S_ISREG(info.st_mode)) {
    read.result = FileReadResult::kNotRegular;
    read.kind = KindOfFile(info.st_mode);
    return read;
  }
  if (info.st_size < 0) {
    read.result = FileReadResult::kOutOfMemory;
    return read;
  }
  read.result = FileReadResult::kRead;
  *size = static_cast<std::uint64_t>(info.st_size);
  *fd = opened.release();
  return read;
}

FileRead ReadRegularFile(const std::string& path, std::vector<std::uint8_t>* bytes) {
  bytes->clear();
  int descriptor = -1;
  std::uint64_t size = 0;
  FileRead read = OpenRegularFile(path, &descriptor, &size);
  if (read.result != FileReadResult::kRead) return read;
  const Descriptor fd(descriptor);
  // Checked before resize, so a size beyond what the vector can hold reports kOutOfMemory rather
  // than throwing std::length_error.
  if (size > bytes->max_size()) {
    read.result = FileReadResult::kOutOfMemory;
    return read;
  }
  try {
    bytes->resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc&) {
    read.result = FileReadResult::kOutOfMemory;
    return read;
  }
  if (!ReadAll(fd.get(), bytes, &read.error)) {
    bytes->clear();
    read.result = FileReadResult::kReadFailed;
    return read;
  }
  return read;
}

std::string DescribeFileRead(const FileRead& read) {
  switch (read.result) {
    case FileReadResult::kRead:
      return std::string();
    case FileReadResult::kCannotOpen:
      return std::string("could not be opened: ") + std::strerror(read.error);
    case FileReadResult::kNotRegular:
      return "is " + read.kind + ", not a regular file";
    case FileReadResult::kOutOfMemory:
      return "could not be read: out of memory";
    case FileReadResult::kReadFailed:
      return std::string("could not be read: ") + std::strerror(read.error);
  }
  return std::string();
}

}  // namespace hostimpl
