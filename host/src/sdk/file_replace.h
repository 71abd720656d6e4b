// Replacing a file's whole content so that a failed save never damages the
// file it was meant to replace.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "hostimpl/file_records.h"

namespace host_files {

// Why the last save by replacement failed: the system's error number of the
// step that failed, or, for a path that names no regular file, what it names
// ("a device"; through a symbolic link when `through_link`).
struct ReplaceFailure {
  int error = 0;
  const char* kind = nullptr;
  bool through_link = false;
};
ReplaceFailure LastReplaceFailure();

// The regular file a save to `path` replaces: path itself, or the file a
// symbolic link there leads to (the link stays and shows the new content);
// path as well when nothing is there yet. False, with the reason kept for
// LastReplaceFailure, when path names anything else (a directory, a device,
// a FIFO, a socket, or a link to one of them or to nothing): a rename would
// put a file in place of that, and it is not the export's to take away. False
// as well, with the system's reason, for a link that cannot be followed (a
// loop of links), and for a file the process may not write (EACCES) or that
// no one may write: the rename would take away a file its permissions keep.
bool FileToReplace(const std::string& path, std::string* file);

// Writes bytes to a new file in the same folder as the file to replace
// (FileToReplace), flushes it to disk and renames it over that file. On any
// failure the file stays as it was, the new file is removed, and the answer
// is false.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes);

// The same in steps, for content written piece by piece: the temporary file
// next to path, the file FileToReplace gave (its descriptor, or -1 when it
// cannot be made), flushing it to disk, and putting it in place of path once
// it is complete and closed (`error` 0). A temporary that is not complete
// (`error` the system's reason that stopped it, kept for LastReplaceFailure),
// or cannot be renamed, is removed; path then stays as it was and the answer
// is false. Every temporary that was made ends in PutInPlace.
//
// The temporary takes the old file's owner, group and permissions where the
// process may give them; a set-user-ID or set-group-ID bit goes only with the
// owner or group it belongs to. Its name stays within the folder's limit of
// name length, however long the file's own name. From its making until
// PutInPlace, the signal of the file-size limit is ignored: a write past the
// limit then fails with EFBIG and the temporary is removed, instead of the
// process ending with it left behind.
int CreateTemporaryBeside(const std::string& path, std::string* temporary);
bool FlushToDisk(int fd);
bool PutInPlace(const std::string& temporary, const std::string& path, int error);

// The step of the next replacements that the tests made fail (file.cpp).
hostimpl::ReplaceStep InjectedReplaceFailure();

}  // namespace host_files
