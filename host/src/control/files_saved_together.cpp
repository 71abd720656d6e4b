// Files saved together: prepared by the replace facility one by one, renamed
// over their files only once all are written.
#include "hostctl/files_saved_together.h"

#include <cerrno>
#include <new>
#include <utility>

#include "file_replace.h"
#include "hostctl/files.h"
#include "hostctl/scene_file.h"
#include "hyperfile_streams.h"
#include "sound_samples.h"

namespace hostctl {

struct FilesSavedTogether::Prepared : host_files::PreparedFile {};

FilesSavedTogether::FilesSavedTogether() = default;

FilesSavedTogether::~FilesSavedTogether() {
  host_files::ReplaceFailure failure;
  for (const Prepared& prepared : files_) {
    host_files::PutInPlace(prepared.temporary, prepared.file, ECANCELED, failure);  // removes it
  }
}

bool FilesSavedTogether::Check(const std::string& path, std::string* error) {
  host_files::ReplaceFailure failure;
  std::string file;
  try {
    if (host_files::FileToReplace(path, &file, failure)) return true;
  } catch (const std::bad_alloc&) {
    failure = host_files::ReplaceFailure{ENOMEM, nullptr, false};
  }
  *error = NotWritten(path, SaveFailureReason(failure));
  return false;
}

bool FilesSavedTogether::Add(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  host_files::ReplaceFailure failure;
  try {
    files_.reserve(files_.size() + 1);
    Prepared prepared;
    if (host_files::PrepareReplacement(path, bytes, &prepared, failure)) {
      files_.push_back(std::move(prepared));
      return true;
    }
  } catch (const std::bad_alloc&) {
    failure = host_files::ReplaceFailure{ENOMEM, nullptr, false};
  }
  *error = NotWritten(path, SaveFailureReason(failure));
  return false;
}

bool FilesSavedTogether::AddSound(const std::string& path, const BaseSound_12000& sound, std::string* error) {
  std::vector<std::uint8_t> bytes;
  const hostimpl::WavEncoding encoding = hostimpl::WavFileBytes(sound, &bytes);
  if (encoding == hostimpl::WavEncoding::kEncoded) return Add(path, bytes, error);
  *error = NotWritten(path, hostimpl::WavEncodingFailure(encoding, sound));
  return false;
}

bool FilesSavedTogether::AddDocument(const std::string& path, BaseDocument* doc, std::string* error) {
  HyperFile* hf = hostimpl::NewWritingHyperFile();
  std::string reason = "out of memory";
  bool written = hf && WriteDocument(doc, hf, &reason);
  std::vector<std::uint8_t> bytes;
  try {
    if (written) bytes = hostimpl::HyperFileBytes(hf);
  } catch (const std::bad_alloc&) {
    written = false;
    reason = "out of memory";
  }
  HyperFile::Free(hf);
  if (written) return Add(path, bytes, error);
  *error = NotWritten(path, reason);
  return false;
}

bool FilesSavedTogether::PutAllInPlace(std::string* error) {
  host_files::ReplaceFailure failure;
  while (!files_.empty()) {
    const Prepared& first = files_.front();
    const bool stored = host_files::PutInPlace(first.temporary, first.file, 0, failure);
    const std::string path = stored ? std::string() : first.path;
    files_.erase(files_.begin());
    if (!stored) {
      *error = NotWritten(path, SaveFailureReason(failure));
      return false;
    }
  }
  return true;
}

}  // namespace hostctl
