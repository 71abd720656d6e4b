// Replacing a file's whole content so that a failed save never damages the
// file it was meant to replace.
//
// Every step answers whether it succeeded and, when not, sets the failure it
// is given to why: each save carries its own reason, none is kept for later.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "hostimpl/file_records.h"

namespace host_files {

using hostimpl::ReplaceFailure;

// The regular file a save to `path` replaces: path itself, or the file a
// symbolic link there leads to (the link stays and shows the new content);
// path as well when nothing is there yet. False, with why in `failure`, when
// path names anything else (a directory, a device, a FIFO, a socket, or a
// link to one of them or to nothing): a rename would put a file in place of
// that, and it is not the save's to take away. False as well, with the
// system's reason, for a name that cannot be looked at (longer than its
// folder takes, a loop of links), and for a file the process may not write
// (EACCES) or that no one may write: the rename would take away a file its
// permissions keep.
bool FileToReplace(const std::string& path, std::string* file, ReplaceFailure& failure);

// Writes bytes to a new file in the same folder as the file to replace
// (FileToReplace), flushes it to disk and renames it over that file. On any
// failure the file stays as it was, the new file is removed, and the answer
// is false.
bool ReplaceFileContent(const std::string& path, std::span<const std::uint8_t> bytes, ReplaceFailure& failure);

// The same in steps, for content written piece by piece: the temporary file
// next to path, the file FileToReplace gave (its descriptor, or -1 when it
// cannot be made), its content written (WriteToTemporary) and flushed to
// disk (FlushToDisk, after the last write), and putting it in place of path
// once it is complete and closed (`error` 0). A temporary that is not
// complete (`error` the system's reason that stopped it), or cannot be
// renamed, is removed; path then stays as it was and the answer is false.
// Every temporary that was made ends in PutInPlace.
//
// The temporary takes the old file's owner and group where the process may
// give them, and its access ACL (none when the old file has none, whatever
// the folder hands down); its mode, set-user-ID and set-group-ID bits
// included, is put in place by FlushToDisk, after the last write, which
// would clear them. A set-ID bit goes only with the owner or group it
// belongs to. Its name stays within the folder's limit of name length,
// however long the file's own name. A process ended by SIGTERM, SIGINT or
// SIGHUP while it exists removes it first (live_temporaries.h).
int CreateTemporaryBeside(const std::string& path, std::string* temporary, ReplaceFailure& failure);
// Writes all of bytes, with the signal of the file-size limit held back from
// this thread while it writes: a write past the limit fails with EFBIG
// instead of ending the process. No other thread, and no handler, sees a
// change.
bool WriteToTemporary(int fd, std::span<const std::uint8_t> bytes, ReplaceFailure& failure);
bool FlushToDisk(int fd, ReplaceFailure& failure);
bool PutInPlace(const std::string& temporary, const std::string& path, int error, ReplaceFailure& failure);

// A file written whole into its temporary, not yet in place: for files saved
// together, none of which may take its name before all are complete. Until
// it ends in PutInPlace, the host reads `path` from the temporary.
struct PreparedFile {
  // How it stands once put in place (PutInPlaceRevocably): over an old file
  // that waits to be put back, where none was, or over an old file that is
  // gone.
  enum class Placed { kNot, kOverOld, kWhereNoneWas, kForGood };
  std::string path;  // as named
  std::string file;  // what it replaces (FileToReplace)
  std::string temporary;
  Placed placed = Placed::kNot;
};
bool PrepareReplacement(const std::string& path, std::span<const std::uint8_t> bytes, PreparedFile* prepared,
                        ReplaceFailure& failure);

// Files saved together take their names one after the other, so each is put
// in place so that it can be taken back until all are: the old file is
// exchanged with the prepared one in one step and waits under the
// temporary's name, with its own owner, rights and content; where there was
// none, the new file is made in its place. A file system that exchanges no
// files keeps the old one by a hard link under a temporary's name instead,
// and the new one is renamed over it; only where it takes no hard link
// either is the old file replaced as a lone save replaces it, for good. A
// signal that ends the process meanwhile puts the old file back, or removes
// the one made (live_temporaries.h). False, with nothing changed and the
// temporary still there, when it cannot be put in place.
bool PutInPlaceRevocably(PreparedFile& prepared, ReplaceFailure& failure);
// Ends a prepared file with what was there before: its temporary removed,
// or, once it was put in place revocably, the old file back under its name
// (no file where there was none); one replaced for good stays.
void Withdraw(PreparedFile& prepared);
// Ends PutInPlaceRevocably: the new file stays, the old one is removed.
void LeaveInPlace(PreparedFile& prepared);

// What the host reads for `path`: the complete temporary of a prepared
// replacement of it, or path itself.
std::string FileToRead(const std::string& path);

// The step of the next replacements that the tests made fail (file.cpp).
hostimpl::ReplaceStep InjectedReplaceFailure();
// Whether the tests made this rename of a new file over its old one fail:
// every one (ReplaceStep::kRename), or each after a count of them; asking
// counts it.
bool InjectedRenameFailure();
// Whether the tests made renameat2 answer as a file system that takes no
// flag, and link(2) as one that takes no hard link.
bool InjectedRenameFlagsUnsupported();
bool InjectedLinksRefused();

}  // namespace host_files
