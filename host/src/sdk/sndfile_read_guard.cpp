#include "sndfile_read_guard.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace hostimpl {

// libsndfile does not check the first allocation of the table where it keeps
// the chunks a header holds: a refused one leaves that table null but sized,
// and the next chunk read is written through it. The C library answers a
// refused allocation with ENOMEM, and libsndfile reads the chunks one by one
// through the callbacks below: one that finds ENOMEM knows memory was lost
// since libsndfile last called in, and from then on the file reads as zeros,
// which libsndfile takes for the end of the chunks. The load is then refused
// for memory, whatever libsndfile answers.
GuardedSoundSource::GuardedSoundSource(int fd, std::uint64_t bytes)
    : fd_(fd), size_(static_cast<sf_count_t>(bytes)) {}

SNDFILE* GuardedSoundSource::Open(SF_INFO* info) {
  SF_VIRTUAL_IO io{&Length, &Seek, &Read, nullptr, &Tell};
  errno = 0;
  SNDFILE* file = sf_open_virtual(&io, SFM_READ, info, this);
  NoteRefusal();
  return file;
}

bool GuardedSoundSource::MemoryRefused() {
  NoteRefusal();
  return memory_refused_;
}

void GuardedSoundSource::NoteRefusal() {
  if (errno == ENOMEM) memory_refused_ = true;
  errno = 0;
}

sf_count_t GuardedSoundSource::Length(void* user) {
  auto* source = static_cast<GuardedSoundSource*>(user);
  source->NoteRefusal();
  return source->size_;
}

sf_count_t GuardedSoundSource::Seek(sf_count_t offset, int whence, void* user) {
  auto* source = static_cast<GuardedSoundSource*>(user);
  source->NoteRefusal();
  const sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? source->pos_ : source->size_;
  if (offset > 0 ? base > INT64_MAX - offset : base + offset < 0) return -1;
  source->pos_ = base + offset;
  return source->pos_;
}

sf_count_t GuardedSoundSource::Read(void* ptr, sf_count_t count, void* user) {
  auto* source = static_cast<GuardedSoundSource*>(user);
  source->NoteRefusal();
  const sf_count_t wanted = std::clamp<sf_count_t>(count, 0, std::max<sf_count_t>(source->size_ - source->pos_, 0));
  if (source->memory_refused_) {
    std::memset(ptr, 0, static_cast<std::size_t>(wanted));
    source->pos_ += wanted;
    return wanted;
  }
  sf_count_t done = 0;
  while (done < wanted) {
    const ssize_t got = ::pread(source->fd_, static_cast<char*>(ptr) + done, static_cast<std::size_t>(wanted - done),
                                static_cast<off_t>(source->pos_ + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  errno = 0;
  source->pos_ += done;
  return done;
}

sf_count_t GuardedSoundSource::Tell(void* user) {
  auto* source = static_cast<GuardedSoundSource*>(user);
  source->NoteRefusal();
  return source->pos_;
}

}  // namespace hostimpl
