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
#include "signals_held.h"
#include "sound_samples.h"

namespace hostctl {

struct FilesSavedTogether::Prepared : host_files::PreparedFile {};

FilesSavedTogether::FilesSavedTogether() = default;

// Withdraws every file prepared by Add but not yet handled by PutAllInPlace, which empties files_
// once it runs.
FilesSavedTogether::~FilesSavedTogether() {
  for (Prepared& prepared : files_) host_files::Withdraw(prepared);
}

bool FilesSavedTogether::Check(const std::string& path, std::string* error) {
  host_files::ReplaceFailure failure;
  std::string file;
  try {
    if (host_files::FileToReplace(path, &file, failure)) return true;
  } catch (const std::bad_alloc&) {
    // Running out of memory while resolving the path is reported as ENOMEM with no kind, which
    // SaveFailureReason words as out of memory.
    failure = host_files::ReplaceFailure{ENOMEM, nullptr, false};
  }
  *error = NotWritten(path, SaveFailureReason(failure));
  return false;
}

bool FilesSavedTogether::Add(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error) {
  host_files::ReplaceFailure failure;
  try {
    // Room is reserved before preparing, so the push_back after a successful preparation cannot
    // throw and drop a file that was already prepared.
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
  // A sound that cannot be encoded adds nothing and is reported with the encoding's own reason.
  if (encoding == hostimpl::WavEncoding::kEncoded) return Add(path, bytes, error);
  *error = NotWritten(path, hostimpl::WavEncodingFailure(encoding, sound));
  return false;
}

bool FilesSavedTogether::AddDocument(const std::string& path, BaseDocument* doc, std::string* error) {
  HyperFile* hf = hostimpl::NewWritingHyperFile();
  // Stays the reason when no HyperFile could be made; WriteDocument may replace it with its own.
  std::string reason = "out of memory";
  bool written = hf && WriteDocument(doc, hf, &reason);
  std::vector<std::uint8_t> bytes;
  try {
    if (written) bytes = hostimpl::HyperFileBytes(hf);
  } catch (const std::bad_alloc&) {
    written = false;
    reason = "out of memory";
  }
  // Freed before the result is acted on, whether or not writing succeeded.
  HyperFile::Free(hf);
  if (written) return Add(path, bytes, error);
  *error = NotWritten(path, reason);
  return false;
}

bool FilesSavedTogether::PutAllInPlace(std::string* error) {
  // None ends the process with some files in place and some not.
  const host_files::SignalsHeld held;
  host_files::ReplaceFailure failure;
  std::size_t placed = 0;
  while (placed < files_.size() && host_files::PutInPlaceRevocably(files_[placed], failure)) ++placed;
  // Placing stops at the first failure, so when not all were placed, files_[placed] is the file
  // that failed and is named in the error.
  const bool all = placed == files_.size();
  if (!all) {
    try {
      *error = NotWritten(files_[placed].path, SaveFailureReason(failure));
    } catch (const std::bad_alloc&) {
      *error = "out of memory";
    }
  }
  // The old files go only once every new one is in place; until then each
  // waits to be put back.
  for (Prepared& prepared : files_) {
    // On success each is left in place; on failure every prepared file, including those already
    // placed, is withdrawn.
    if (all) {
      host_files::LeaveInPlace(prepared);
    } else {
      host_files::Withdraw(prepared);
    }
  }
  // Emptied so the destructor touches none of them again and the object can collect a new set.
  files_.clear();
  return all;
}

}  // namespace hostctl
