// A stream buffer that writes through a fixed buffer to a file descriptor:
// what is written reaches the file as it is made, so a long text costs the
// buffer, not its own size.
#pragma once

#include <array>
#include <streambuf>

namespace hostimpl {

class DescriptorStreamBuffer : public std::streambuf {
 public:
  explicit DescriptorStreamBuffer(int fd);
  DescriptorStreamBuffer(const DescriptorStreamBuffer&) = delete;
  DescriptorStreamBuffer& operator=(const DescriptorStreamBuffer&) = delete;

  // The system's reason of the first write that failed, or 0. After a
  // failure nothing more is written, and the stream using the buffer goes bad.
  int error() const { return error_; }

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Writes out what the buffer holds; false once a write failed.
  bool Drain();

  int fd_;
  int error_ = 0;
  std::array<char, 64 * 1024> buffer_{};
};

}  // namespace hostimpl
