// Files on disk and the host's own folders.
//
// BaseFile writes a file byte by byte. The host allocates it (BaseFile::Alloc)
// and the module hands it back with BaseFile::Free, which also closes it.
// Call from the thread the host called the module on; a BaseFile is not shared.
#pragma once

#include <cstdio>

#include "hostsdk/hs_string.h"

// Open mode of BaseFile::Open: create the file, or empty an existing one, for
// writing.
enum : LONG { BASEFILE_OPEN_WRITE = 2 };

class BaseFile {
 public:
  // A closed file, or null when the host has no memory.
  static BaseFile* Alloc();
  // Closes and releases the file and sets the pointer to null; null is harmless.
  static void Free(BaseFile*& file);

  // Opens `name` in `mode`; write mode is the only mode this host offers,
  // every other mode answers FALSE. `error_dialog` (the host shows no dialogs),
  // `byte_order` (only whole bytes are written) and the classic `type` and
  // `creator` codes are accepted and ignored. FALSE when the file cannot be
  // opened or this object already has a file open.
  Bool Open(const Filename& name, LONG mode, LONG error_dialog = 0, LONG byte_order = 0, LONG type = 0,
            LONG creator = 0);
  // Appends one byte; FALSE when no file is open or the write fails.
  Bool WriteChar(CHAR c);
  // Closes the file; FALSE when none was open or its bytes could not all be
  // stored.
  Bool Close();

  BaseFile(const BaseFile&) = delete;
  BaseFile& operator=(const BaseFile&) = delete;

 private:
  BaseFile() = default;
  ~BaseFile();
  std::FILE* file_ = nullptr;
};

// The folder the host application was started from (where it is installed).
// Modules may read from it; they must never write there.
Filename GeGetStartupPath();
