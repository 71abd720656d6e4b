// The temporary files of saves under way, kept where a signal handler can
// reach them: a save ended by any signal whose system action ends the process
// (SIGTERM, SIGPIPE, SIGXFSZ sent by kill, SIGABRT ...) removes its temporary
// before the process ends, and the old file stays as it was (put back, for
// files saved together that already took their names).
#pragma once

#include <sys/types.h>

#include <string>

namespace host_files {

// Keeps the temporary `path`, open on `fd`, until ForgetTemporary, and sets
// the handler of each of those signals that still ends the process as the
// system set it (a program's own handler and an ignored signal stay): it
// removes every temporary this process kept (not those of a parent it was
// forked from) and ends the process by the signal as before. `final_mode`
// (when `has_final_mode`) is what the file takes once its content is
// complete. False, with nothing kept, when the path is longer than a path
// can be or as many saves as there is room for are under way.
bool RememberTemporary(const std::string& path, int fd, mode_t final_mode, bool has_final_mode);

// The mode kept for the temporary open on `fd`; false when it has none.
bool FinalModeOf(int fd, mode_t* mode);

// The temporary is complete: until it is forgotten, the host reads `target`
// from it (files saved together, of which one is read before all are in
// place). False when there is no memory for the name.
bool ReadTargetFrom(const std::string& path, const std::string& target);
// The temporary complete for `target`, or "" when there is none.
std::string CompleteTemporaryFor(const std::string& target);

// What a signal that ends the process undoes of a temporary kept: it
// removes it, or, once the temporary was put in place of its target
// revocably (file_replace.h), puts back the old file waiting under the
// temporary's name (a hard link of it as well, where the new file has not
// taken the name yet), or removes the target the save made where none was
// and the temporary with it.
enum class UndoOnSignal : int { kRemoveTemporary, kPutBackOld, kRemoveMade };
// Keeps `target`, the file the temporary `path` is about to take the place
// of, for the signal handler; false when it is longer than a path can be.
bool KeepTargetOf(const std::string& path, const std::string& target);
// From now on a signal undoes the temporary `path` so; nothing is read from
// it any more.
void UndoOnSignalFor(const std::string& path, UndoOnSignal undo);

// The temporary is in place, or removed.
void ForgetTemporary(const std::string& path);

}  // namespace host_files
