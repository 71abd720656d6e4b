// Files on disk and the host's own folders.
//
// BaseFile writes a file byte by byte. The bytes go to a new file beside the
// one named, which takes that name only when Close succeeds: a write that
// fails (a full disk) leaves an existing file as it was. The host allocates
// it (BaseFile::Alloc) and the module hands it back with BaseFile::Free,
// which also closes it.
// Call from the thread the host called the module on; a BaseFile is not shared.
#pragma once

#include <cstddef>
#include <cstdint>

#include "hostsdk/hs_string.h"

// Open mode of BaseFile::Open: write the file anew; an existing one is
// replaced when the file is closed.
enum : LONG { BASEFILE_OPEN_WRITE = 2 };

// Byte orders of BaseFile::Open.
enum : LONG {
  BYTEORDER_MOTOROLA = 1,  // big-endian
  BYTEORDER_INTEL = 2,     // little-endian
};

class BaseFile {
 public:
  // A closed file, or null when the host has no memory.
  static BaseFile* Alloc();
  // Closes and releases the file and sets the pointer to null; null is harmless.
  static void Free(BaseFile*& file);

  // Opens `name` in `mode`; write mode is the only mode this host offers,
  // every other mode answers FALSE. WriteLong and WriteWord store their bytes
  // in `byte_order` (BYTEORDER_MOTOROLA big-endian, anything else
  // little-endian). `error_dialog` (the host shows no dialogs) and the classic
  // `type` and `creator` codes are accepted and ignored. FALSE when the file
  // cannot be opened or this object already has a file open. The file is
  // replaced as every file the host saves is: through a symbolic link the
  // file it leads to is replaced; anything but a regular file, and a file no
  // one may write, is refused and stays.
  Bool Open(const Filename& name, LONG mode, LONG error_dialog = 0, LONG byte_order = 0, LONG type = 0,
            LONG creator = 0);
  // Appends one byte; FALSE when no file is open or the write fails.
  Bool WriteChar(CHAR c);
  // Appends a 32-bit or 16-bit number in the file's byte order; FALSE when a
  // byte of it could not be written (the bytes before it stay written).
  Bool WriteLong(LONG v);
  Bool WriteWord(WORD v);
  // Closes the file and puts it in place of the one named; FALSE when none
  // was open, a write failed since it was opened, or its bytes could not all
  // be stored (the named file then stays as it was).
  Bool Close();

  BaseFile(const BaseFile&) = delete;
  BaseFile& operator=(const BaseFile&) = delete;

 private:
  friend struct BaseFileAccess;
  BaseFile() = default;
  ~BaseFile();
  Bool WriteNumber(std::uint32_t v, int bytes);
  bool WriteBuffered();
  void Fail(int error, const char* kind = nullptr, bool through_link = false);
  int fd_ = -1;
  String target_;     // the file named at Open
  String temporary_;  // where the bytes go until Close
  bool big_endian_ = false;
  int write_error_ = 0;  // the system's reason of the first write that failed since Open
  unsigned char buffer_[4096] = {};
  std::size_t buffered_ = 0;
  // Why the last Open or Close failed, for the host's controls: the system's
  // reason, or what stands at the name instead of a regular file.
  int failed_error_ = 0;
  const char* failed_kind_ = nullptr;
  bool failed_through_link_ = false;
};

// The byte order of the machine the host runs on: 0 little-endian, 1 big-endian.
LONG GeGetByteOrder();
// Whether `name` exists: as a file (or anything but a folder), or with
// `is_dir` as a folder.
Bool GeFExist(const Filename& name, Bool is_dir = FALSE);
// Deletes the file `name`; FALSE when it cannot be deleted or names a folder.
Bool GeFKill(const Filename& name, LONG flags = 0);

// The folder the host application was started from (where it is installed).
// Modules may read from it; they must never write there.
Filename GeGetStartupPath();
