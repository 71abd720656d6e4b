// A sound file handed to libsndfile through its virtual I/O, so that an
// allocation libsndfile loses while it reads the file's header ends the
// reading instead of leaving libsndfile to write through what it lost.
#pragma once

#include <sndfile.h>

#include <cstdint>

namespace hostimpl {

// An open regular file of `bytes` bytes read by libsndfile; the descriptor
// stays its owner's, and this must outlive libsndfile's handle.
class GuardedSoundSource {
 public:
  GuardedSoundSource(int fd, std::uint64_t bytes);

  // Opens the file for reading through this source (null when libsndfile
  // refuses it); the file's format in *info.
  SNDFILE* Open(SF_INFO* info);

  // Whether an allocation was refused since Open was called.
  bool MemoryRefused();

 private:
  static sf_count_t Length(void* user);
  static sf_count_t Seek(sf_count_t offset, int whence, void* user);
  static sf_count_t Read(void* ptr, sf_count_t count, void* user);
  static sf_count_t Tell(void* user);
  // Notes an allocation refused since libsndfile last called in.
  void NoteRefusal();

  int fd_;
  sf_count_t size_;
  sf_count_t pos_ = 0;
  bool memory_refused_ = false;
};

}  // namespace hostimpl
