// Scene-file streams.
//
// Every value is stored with its type, so a reader that asks for the wrong
// type, reads past the end, or meets a length larger than what remains gets
// FALSE and a sticky error: every later read of the same stream fails too, and
// GetError() tells what went wrong first. Numbers are little-endian; LONG is
// always 32 bits in the file.
#pragma once

#include <memory>

#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_string.h"
#include "hostsdk/hs_time.h"

struct HyperFileAccess;  // the host's own access to a stream's state

enum HYPERFILEERROR : LONG {
  HYPERFILE_OK = 0,
  HYPERFILE_WRONG_TYPE = 1,    // the next value is of another type
  HYPERFILE_END_OF_FILE = 2,   // read past the end
  HYPERFILE_BAD_LENGTH = 3,    // a stored length exceeds what remains
  HYPERFILE_IO = 4,            // the file could not be opened, read or written
  HYPERFILE_NOT_OPEN = 5,
  HYPERFILE_OUT_OF_MEMORY = 6,  // no memory for the file's bytes or a value read
};

enum HYPERFILEMODE : LONG {
  HYPERFILE_READ = 1,
  HYPERFILE_WRITE = 2,
};

class HyperFile {
 public:
  static HyperFile* Alloc();
  static void Free(HyperFile*& hf);

  // Reading loads the whole file (only a regular file: a directory, FIFO or
  // device is refused with HYPERFILE_IO); writing stores it at Close,
  // replacing the file as a whole.
  Bool Open(const Filename& name, HYPERFILEMODE mode);
  // FALSE when the stream had an error or the file could not be written; the
  // file then stays as it was before.
  Bool Close();

  Bool WriteLong(LONG v);
  Bool WriteLLong(LLONG v);
  Bool WriteBool(Bool v);
  Bool WriteReal(Real v);
  Bool WriteVector(const LVector& v);
  Bool WriteMatrix(const LMatrix& v);
  Bool WriteTime(const BaseTime& v);
  Bool WriteString(const String& v);
  Bool WriteFilename(const Filename& v);
  // Stores `size` bytes; size 0 stores an empty block.
  Bool WriteMemory(const void* data, LLONG size);

  Bool ReadLong(LONG* v);
  Bool ReadLLong(LLONG* v);
  Bool ReadBool(Bool* v);
  Bool ReadReal(Real* v);
  Bool ReadVector(LVector* v);
  Bool ReadMatrix(LMatrix* v);
  Bool ReadTime(BaseTime* v);
  Bool ReadString(String* v);
  Bool ReadFilename(Filename* v);
  // Answers a block from the host allocator that the caller releases with the
  // host's free (null for an empty block), and its size. With data null the
  // block is passed over unread and only its size answered.
  Bool ReadMemory(void** data, LLONG* size);
  // The same for a block the caller takes only up to `most` bytes long: a
  // longer one is passed over unread, answering TRUE, data null and its size,
  // so that what a file claims costs no memory before the caller refuses it.
  Bool ReadMemory(void** data, LLONG* size, LLONG most);

  HYPERFILEERROR GetError() const;
  // TRUE when a stream open for reading has no value left (an empty stream
  // has none at all); asking reads nothing and sets no error.
  Bool AtEnd() const;
  // A number no earlier stream had: a freed stream's address may come back
  // for the next one (every plug-in record is written to a stream of its
  // own), its serial does not. Reopening a stream gives it a new serial.
  LLONG GetSerial() const;
  // Disk level the file was written with; 0 for older files.
  LONG GetFileVersion() const;
  void SetFileVersion(LONG level);

 private:
  friend struct HyperFileAccess;
  struct Impl;
  explicit HyperFile(std::unique_ptr<Impl> impl) noexcept;
  ~HyperFile();
  std::unique_ptr<Impl> impl_;
};
