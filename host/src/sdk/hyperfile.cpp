#include "hostsdk/hs_hyperfile.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <limits>
#include <memory>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include "file_replace.h"
#include "file_state.h"
#include "hyperfile_streams.h"
#include "os_table.h"
#include "hyperfile_reading.h"
#include "hyperfile_window.h"
#include "regular_file.h"

namespace {
// The type tag written in front of every value.
enum Tag : std::uint8_t {
  TAG_LONG = 1,
  TAG_LLONG,
  TAG_BOOL,
  TAG_REAL,
  TAG_VECTOR,
  TAG_MATRIX,
  TAG_TIME,
  TAG_STRING,
  TAG_FILENAME,
  TAG_MEMORY,
};
// Serials of streams: each new or reopened stream takes the next.
std::atomic<LLONG> g_next_serial{1};
// Values still allowed before an injected write failure; negative: none armed.
std::atomic<std::int64_t> g_write_budget{-1};

// Whether the next value may be written; an armed budget that has run out
// refuses it once and disarms.
bool WriteAllowed() {
  std::int64_t left = g_write_budget.load();
  while (left >= 0) {
    if (g_write_budget.compare_exchange_weak(left, left - 1)) return left > 0;
  }
  return true;
}
}  // namespace

// A scene file that reading streams take their bytes from as they read
// them, shared by the streams that read windows of it: a file of hundreds of
// megabytes is then never held in memory as a whole. Small values come
// through a read-ahead block; large ones go straight where they are wanted.
class FileSource {
 public:
  explicit FileSource(int fd) : fd_(fd) {}

  // The n bytes at `at` into out; false when the file cannot give them all.
  bool Read(std::uint64_t at, std::uint8_t* out, size_t n) {
    no_memory_ = false;
    if (n >= kAhead) return ReadDirect(at, out, n);
    if (at < ahead_at_ || at - ahead_at_ + n > ahead_size_) {
      if (!ahead_) ahead_.reset(new (std::nothrow) std::uint8_t[kAhead]);
      no_memory_ = !ahead_;
      if (no_memory_) return false;
      ahead_at_ = at;
      ahead_size_ = ReadSome(at, ahead_.get(), kAhead);
      if (ahead_size_ < n) return false;
    }
    std::memcpy(out, ahead_.get() + (at - ahead_at_), n);
    return true;
  }
  // Whether the last read found no memory for its read-ahead block: it
  // failed for that, and the file itself may be whole.
  bool NoMemory() const { return no_memory_; }

 private:
  static constexpr size_t kAhead = size_t{1} << 16;

  // Up to n bytes at `at`: fewer only at the end of the file or on an error.
  size_t ReadSome(std::uint64_t at, std::uint8_t* out, size_t n) {
    size_t done = 0;
    while (done < n) {
      const ssize_t got = ::pread(fd_.get(), out + done, n - done, static_cast<off_t>(at + done));
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }
  bool ReadDirect(std::uint64_t at, std::uint8_t* out, size_t n) { return ReadSome(at, out, n) == n; }

  hostimpl::Descriptor fd_;
  std::unique_ptr<std::uint8_t[]> ahead_;
  std::uint64_t ahead_at_ = 0;
  size_t ahead_size_ = 0;
  bool no_memory_ = false;
};

struct HyperFile::Impl {
  std::vector<std::uint8_t> bytes;
  // What a reading stream reads when it is no stream of its own bytes: bytes
  // of another stream that outlive it, or a window of a file.
  const std::uint8_t* view = nullptr;
  size_t view_size = 0;
  std::shared_ptr<FileSource> file;
  std::uint64_t file_base = 0;
  size_t file_size = 0;
  size_t pos = 0;
  HYPERFILEMODE mode = HYPERFILE_READ;
  bool open = false;
  std::string path;  // empty for streams in memory
  HYPERFILEERROR error = HYPERFILE_OK;
  hostimpl::ReplaceFailure save_failure;  // why the stored file could not be replaced at Close
  LONG level = 0;
  LLONG serial = g_next_serial++;

  // The bytes of a stream in memory (not of one on a file).
  const std::uint8_t* Data() const { return view ? view : bytes.data(); }
  size_t Size() const {
    if (file) return file_size;
    return view ? view_size : bytes.size();
  }
  // The n bytes at `at` (within Size()) into out.
  bool ReadAt(size_t at, void* out, size_t n) {
    if (n == 0) return true;
    if (!file) {
      std::memcpy(out, Data() + at, n);
      return true;
    }
    if (file->Read(file_base + at, static_cast<std::uint8_t*>(out), n)) return true;
    return Fail(file->NoMemory() ? HYPERFILE_OUT_OF_MEMORY : HYPERFILE_IO);
  }

  bool Fail(HYPERFILEERROR e) {
    if (error == HYPERFILE_OK) error = e;
    return false;
  }
  bool CanWrite() {
    if (error != HYPERFILE_OK || !open || mode != HYPERFILE_WRITE) return Fail(HYPERFILE_NOT_OPEN);
    return WriteAllowed() ? true : Fail(HYPERFILE_IO);
  }

  void PutRaw(const void* p, size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    try {
      bytes.insert(bytes.end(), b, b + n);
    } catch (const std::bad_alloc&) {
      Fail(HYPERFILE_OUT_OF_MEMORY);
    }
  }
  template <typename T>
  void Put(T v) {
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &v, sizeof(T));  // the host runs little-endian only
    PutRaw(raw, sizeof(T));
  }
  bool PutTagged(Tag tag, const void* p, size_t n) {
    if (!CanWrite()) return false;
    Put<std::uint8_t>(tag);
    PutRaw(p, n);
    return error == HYPERFILE_OK;
  }

  bool Take(void* out, size_t n) {
    if (Size() - pos < n) {
      pos = Size();
      return Fail(HYPERFILE_END_OF_FILE);
    }
    if (!ReadAt(pos, out, n)) return false;
    pos += n;
    return true;
  }
  // Checks the next tag; on a mismatch the stream stays where it was.
  bool Expect(Tag tag) {
    if (error != HYPERFILE_OK) return false;
    if (!open || mode != HYPERFILE_READ) return Fail(HYPERFILE_NOT_OPEN);
    if (pos >= Size()) return Fail(HYPERFILE_END_OF_FILE);
    std::uint8_t stored = 0;
    if (!ReadAt(pos, &stored, 1)) return false;
    if (stored != tag) return Fail(HYPERFILE_WRONG_TYPE);
    ++pos;
    return true;
  }
  template <typename T>
  bool GetTagged(Tag tag, T* out) {
    T v{};
    if (!Expect(tag) || !Take(&v, sizeof(T))) return false;
    if (out) *out = v;
    return true;
  }
  // A length-prefixed byte run, where it lies in the stream; the length is
  // checked against what remains.
  bool SkipRun(Tag tag, size_t* at, size_t* n) {
    LLONG length = 0;
    if (!Expect(tag) || !Take(&length, sizeof length)) return false;
    if (length < 0 || static_cast<std::uint64_t>(length) > Size() - pos) return Fail(HYPERFILE_BAD_LENGTH);
    *at = pos;
    *n = static_cast<size_t>(length);
    pos += *n;
    return true;
  }
  bool GetRun(Tag tag, std::vector<std::uint8_t>* out) {
    size_t at = 0;
    size_t n = 0;
    if (!SkipRun(tag, &at, &n)) return false;
    try {
      out->resize(n);
    } catch (const std::bad_alloc&) {
      return Fail(HYPERFILE_OUT_OF_MEMORY);
    }
    return ReadAt(at, out->data(), n);
  }
  bool PutRun(Tag tag, const void* p, LLONG n) {
    if (n < 0 || (n > 0 && !p)) return Fail(HYPERFILE_BAD_LENGTH);
    if (!CanWrite()) return false;
    Put<std::uint8_t>(tag);
    Put<LLONG>(n);
    PutRaw(p, static_cast<size_t>(n));
    return error == HYPERFILE_OK;
  }
};

HyperFile::HyperFile(std::unique_ptr<Impl> impl) noexcept : impl_(std::move(impl)) {}
HyperFile::~HyperFile() = default;

// Both parts are made without exceptions: a host out of memory answers null.
HyperFile* HyperFile::Alloc() {
  std::unique_ptr<Impl> impl(new (std::nothrow) Impl());
  return impl ? new (std::nothrow) HyperFile(std::move(impl)) : nullptr;
}
void HyperFile::Free(HyperFile*& hf) {
  delete hf;
  hf = nullptr;
}

Bool HyperFile::Open(const Filename& name, HYPERFILEMODE mode) {
  Impl& s = *impl_;
  s = Impl();
  s.mode = mode;
  try {
    s.path = name.GetString().str();
  } catch (const std::bad_alloc&) {
    return s.Fail(HYPERFILE_OUT_OF_MEMORY);
  }
  if (mode == HYPERFILE_READ) {
    const hostimpl::FileReadResult read = hostimpl::ReadRegularFile(s.path, &s.bytes).result;
    if (read == hostimpl::FileReadResult::kOutOfMemory) return s.Fail(HYPERFILE_OUT_OF_MEMORY);
    if (read != hostimpl::FileReadResult::kRead) return s.Fail(HYPERFILE_IO);
  } else if (mode != HYPERFILE_WRITE) {
    return s.Fail(HYPERFILE_NOT_OPEN);
  }
  s.open = true;
  return TRUE;
}

Bool HyperFile::Close() {
  Impl& s = *impl_;
  if (!s.open) return FALSE;
  s.open = false;
  if (s.mode == HYPERFILE_WRITE && !s.path.empty() && s.error == HYPERFILE_OK &&
      !host_files::ReplaceFileContent(s.path, s.bytes, s.save_failure)) {
    s.Fail(HYPERFILE_IO);
  }
  return s.error == HYPERFILE_OK;
}

Bool HyperFile::WriteLong(LONG v) { return impl_->PutTagged(TAG_LONG, &v, sizeof v); }
Bool HyperFile::WriteLLong(LLONG v) { return impl_->PutTagged(TAG_LLONG, &v, sizeof v); }
Bool HyperFile::WriteBool(Bool v) { return impl_->PutTagged(TAG_BOOL, &v, sizeof v); }
Bool HyperFile::WriteReal(Real v) { return impl_->PutTagged(TAG_REAL, &v, sizeof v); }
Bool HyperFile::WriteVector(const LVector& v) {
  const Real r[3] = {v.x, v.y, v.z};
  return impl_->PutTagged(TAG_VECTOR, r, sizeof r);
}
Bool HyperFile::WriteMatrix(const LMatrix& m) {
  const Real r[12] = {m.off.x, m.off.y, m.off.z, m.v1.x, m.v1.y, m.v1.z,
                      m.v2.x,  m.v2.y,  m.v2.z,  m.v3.x, m.v3.y, m.v3.z};
  return impl_->PutTagged(TAG_MATRIX, r, sizeof r);
}
Bool HyperFile::WriteTime(const BaseTime& t) {
  const Real r[2] = {t.GetNumerator(), t.GetDenominator()};
  return impl_->PutTagged(TAG_TIME, r, sizeof r);
}
Bool HyperFile::WriteString(const String& v) {
  return impl_->PutRun(TAG_STRING, v.str().data(), static_cast<LLONG>(v.str().size()));
}
Bool HyperFile::WriteFilename(const Filename& v) {
  const std::string& s = v.GetString().str();
  return impl_->PutRun(TAG_FILENAME, s.data(), static_cast<LLONG>(s.size()));
}
Bool HyperFile::WriteMemory(const void* data, LLONG size) { return impl_->PutRun(TAG_MEMORY, data, size); }

Bool HyperFile::ReadLong(LONG* v) { return impl_->GetTagged(TAG_LONG, v); }
Bool HyperFile::ReadLLong(LLONG* v) { return impl_->GetTagged(TAG_LLONG, v); }
Bool HyperFile::ReadBool(Bool* v) { return impl_->GetTagged(TAG_BOOL, v); }
Bool HyperFile::ReadReal(Real* v) { return impl_->GetTagged(TAG_REAL, v); }

namespace {
template <size_t N>
struct Reals {
  Real r[N];
};
}  // namespace

Bool HyperFile::ReadVector(LVector* v) {
  Reals<3> r{};
  if (!impl_->GetTagged(TAG_VECTOR, &r)) return FALSE;
  if (v) *v = LVector(r.r[0], r.r[1], r.r[2]);
  return TRUE;
}
Bool HyperFile::ReadMatrix(LMatrix* m) {
  Reals<12> r{};
  if (!impl_->GetTagged(TAG_MATRIX, &r)) return FALSE;
  if (m) {
    *m = LMatrix({r.r[0], r.r[1], r.r[2]}, {r.r[3], r.r[4], r.r[5]}, {r.r[6], r.r[7], r.r[8]},
                 {r.r[9], r.r[10], r.r[11]});
  }
  return TRUE;
}
Bool HyperFile::ReadTime(BaseTime* t) {
  Reals<2> r{};
  if (!impl_->GetTagged(TAG_TIME, &r)) return FALSE;
  if (t) *t = BaseTime(r.r[0], r.r[1]);
  return TRUE;
}
Bool HyperFile::ReadString(String* v) {
  std::vector<std::uint8_t> run;
  if (!impl_->GetRun(TAG_STRING, &run)) return FALSE;
  if (!v) return TRUE;
  try {
    *v = String(std::string(run.begin(), run.end()));
  } catch (const std::bad_alloc&) {
    return impl_->Fail(HYPERFILE_OUT_OF_MEMORY);
  }
  return TRUE;
}
Bool HyperFile::ReadFilename(Filename* v) {
  std::vector<std::uint8_t> run;
  if (!impl_->GetRun(TAG_FILENAME, &run)) return FALSE;
  if (!v) return TRUE;
  try {
    *v = Filename(String(std::string(run.begin(), run.end())));
  } catch (const std::bad_alloc&) {
    return impl_->Fail(HYPERFILE_OUT_OF_MEMORY);
  }
  return TRUE;
}
Bool HyperFile::ReadMemory(void** data, LLONG* size) { return ReadMemory(data, size, MAXLONGl); }
Bool HyperFile::ReadMemory(void** data, LLONG* size, LLONG most) {
  if (data) *data = nullptr;
  if (size) *size = 0;
  // Copied once, straight from the stream (or its file) into the block
  // handed out.
  size_t run = 0;
  size_t length = 0;
  if (!hostimpl::ReadMemoryWindow(*this, &run, &length)) return FALSE;
  if (length == 0) return TRUE;
  if (data && static_cast<LLONG>(length) <= most) {
    void* block = hostimpl::OsTable()->Alloc(static_cast<LONG>(length), __LINE__, __FILE__);
    if (!block) return impl_->Fail(HYPERFILE_OUT_OF_MEMORY);
    if (!impl_->ReadAt(run, block, length)) {
      hostimpl::OsTable()->Free(block);
      return FALSE;
    }
    *data = block;
  }
  if (size) *size = static_cast<LLONG>(length);
  return TRUE;
}

HYPERFILEERROR HyperFile::GetError() const { return impl_->error; }
Bool HyperFile::AtEnd() const {
  const Impl& s = *impl_;
  return s.open && s.mode == HYPERFILE_READ && s.pos >= s.Size();
}
LLONG HyperFile::GetSerial() const { return impl_->serial; }
LONG HyperFile::GetFileVersion() const { return impl_->level; }
void HyperFile::SetFileVersion(LONG level) { impl_->level = level; }

// The memory streams below reach a stream's state through this friend of HyperFile.
struct HyperFileAccess {
  static HyperFile::Impl& State(const HyperFile& hf) { return *hf.impl_; }
};

hostimpl::ReplaceFailure hostimpl::SaveFailureOf(const HyperFile& hf) { return HyperFileAccess::State(hf).save_failure; }

std::size_t hostimpl::BytesLeftToRead(const HyperFile& hf) {
  const auto& s = HyperFileAccess::State(hf);
  return (s.open && s.mode == HYPERFILE_READ && s.pos < s.Size()) ? s.Size() - s.pos : 0;
}

namespace hostimpl {

HyperFile* NewReadingHyperFile(std::vector<std::uint8_t>&& bytes) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return nullptr;
  auto& s = HyperFileAccess::State(*hf);
  s.bytes = std::move(bytes);
  s.mode = HYPERFILE_READ;
  s.open = true;
  return hf;
}

HyperFile* NewWritingHyperFile() {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return nullptr;
  auto& s = HyperFileAccess::State(*hf);
  s.mode = HYPERFILE_WRITE;
  s.open = true;
  return hf;
}

std::vector<std::uint8_t> HyperFileBytes(const HyperFile* hf) {
  return hf ? HyperFileAccess::State(*hf).bytes : std::vector<std::uint8_t>();
}

void FailHyperFileWriteAfter(std::int64_t values) { g_write_budget = values < 0 ? -1 : values; }

bool HyperFileAtEnd(const HyperFile* hf) {
  if (!hf) return false;
  const auto& s = HyperFileAccess::State(*hf);
  return s.pos >= s.Size();
}

bool ReadMemoryWindow(HyperFile& hf, std::size_t* at, std::size_t* size) {
  auto& s = HyperFileAccess::State(hf);
  *at = 0;
  *size = 0;
  if (!s.SkipRun(TAG_MEMORY, at, size)) return false;
  // No longer than a block handed out can be.
  if (static_cast<LLONG>(*size) > MAXLONGl) return s.Fail(HYPERFILE_BAD_LENGTH);
  return true;
}

HyperFile* NewReadingWindow(const HyperFile& parent, std::size_t at, std::size_t size) {
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return nullptr;
  const auto& from = HyperFileAccess::State(parent);
  auto& s = HyperFileAccess::State(*hf);
  if (from.file) {
    s.file = from.file;
    s.file_base = from.file_base + at;
    s.file_size = size;
  } else {
    // An empty window has no address of its own; any non-null one reads
    // nothing.
    static const std::uint8_t nothing = 0;
    s.view = size > 0 ? from.Data() + at : &nothing;
    s.view_size = size;
  }
  s.mode = HYPERFILE_READ;
  s.open = true;
  return hf;
}

HyperFile* NewReadingHyperFileOnFile(int fd, std::uint64_t size) {
  std::shared_ptr<FileSource> source;
  try {
    source = std::make_shared<FileSource>(fd);
  } catch (const std::bad_alloc&) {
    ::close(fd);
    return nullptr;
  }
  if (size > std::numeric_limits<size_t>::max()) return nullptr;
  HyperFile* hf = HyperFile::Alloc();
  if (!hf) return nullptr;
  auto& s = HyperFileAccess::State(*hf);
  s.file = std::move(source);
  s.file_size = static_cast<size_t>(size);
  s.mode = HYPERFILE_READ;
  s.open = true;
  return hf;
}

}  // namespace hostimpl
