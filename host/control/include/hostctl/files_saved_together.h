// Files that stand or fall together, as a scene and the sound file it loads:
// none takes its name until every one is written whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_sound.h"

namespace hostctl {

// Each file added is written whole into a temporary beside the one it
// replaces; PutAllInPlace then renames them over their files. Until then the
// host reads each by its name from its temporary (a scene that loads a sound
// added before it), and the files named stay as they were: a group that ends
// without PutAllInPlace, or one whose file could not be written, removes
// every temporary. Each failure is the line naming its file and why
// (NotWritten, files.h).
class FilesSavedTogether {
 public:
  FilesSavedTogether();
  ~FilesSavedTogether();
  FilesSavedTogether(const FilesSavedTogether&) = delete;
  FilesSavedTogether& operator=(const FilesSavedTogether&) = delete;

  // Whether a save to `path` may replace what stands there, before anything
  // is written.
  static bool Check(const std::string& path, std::string* error);

  bool Add(const std::string& path, std::span<const std::uint8_t> bytes, std::string* error);
  // A sound as BaseSound_12000::Save writes it.
  bool AddSound(const std::string& path, const BaseSound_12000& sound, std::string* error);
  // A document as SaveDocument writes it (scene_file.h).
  bool AddDocument(const std::string& path, BaseDocument* doc, std::string* error);

  // Puts the files in place in the order they were added, or none: false at
  // the first that could not be, with those before it taken back, every old
  // file byte for byte under its name again and no temporary left. Only on
  // a file system that takes neither an exchange of two files nor a hard
  // link does a file already put in place stay so (file_replace.h).
  bool PutAllInPlace(std::string* error);

 private:
  struct Prepared;
  std::vector<Prepared> files_;
};

}  // namespace hostctl
