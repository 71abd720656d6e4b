// Writing a stream's text to a file descriptor as it is made.
#include "descriptor_stream.h"

#include <cerrno>
#include <cstdint>
#include <span>

#include "file_replace.h"

namespace hostimpl {

DescriptorStreamBuffer::DescriptorStreamBuffer(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

bool DescriptorStreamBuffer::Drain() {
  // Through the save facility's own write: it holds the file-size signal back
  // from this thread and lets an injected failure land half of the bytes.
  if (error_ == 0 && pptr() > pbase()) {
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(pbase()), static_cast<std::size_t>(pptr() - pbase()));
    host_files::ReplaceFailure failure;
    if (!host_files::WriteToTemporary(fd_, bytes, failure)) error_ = failure.error != 0 ? failure.error : EIO;
  }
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
