// How the module's string table last loaded, for the host's line when the
// module refuses its resources: the module answers only FALSE. The loader
// clears it before it asks the module to load them.
#pragma once

#include "regular_file.h"

namespace hostimpl {

enum class StringTableResult {
  kNotAsked,       // the module did not ask the host to load its table
  kLoaded,
  kFolderMissing,  // the module's folder has no res folder
  kFileNotRead,    // res/strings.txt could not be read (`read` says why)
  kMalformed,
  kOutOfMemory,
};

struct StringTableLoad {
  StringTableResult result = StringTableResult::kNotAsked;
  FileRead read;
};

StringTableLoad& LastStringTableLoad();

}  // namespace hostimpl
