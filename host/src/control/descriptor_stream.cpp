// Writing a stream's text to a file descriptor as it is made.
#include "descriptor_stream.h"

#include <unistd.h>

#include <cerrno>

#include "file_replace.h"

namespace hostimpl {

DescriptorStreamBuffer::DescriptorStreamBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool DescriptorStreamBuffer::Drain() {
  const char* at = pbase();
  const char* const end = pptr();
  // An injected failure lets half of the bytes land first, as a full disk
  // would, as for a save written whole.
  const bool injected = host_files::InjectedReplaceFailure() == ReplaceStep::kWrite;
  const char* const stop = injected ? at + (end - at) / 2 : end;
  while (error_ == 0 && at < stop) {
    const ssize_t n = ::write(fd_, at, static_cast<size_t>(stop - at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error_ = n < 0 ? errno : EIO;
    if (n > 0) at += n;
  }
  if (error_ == 0 && injected) error_ = ENOSPC;
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

DescriptorStreamBuffer::int_type DescriptorStreamBuffer::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

int DescriptorStreamBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace hostimpl
