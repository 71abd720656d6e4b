// The scene file's encoding (hostctl/scene_file.h), which the host controls
// that save and load documents reach.
#pragma once

#include <string>

#include "hostsdk/hs_document.h"
#include "hostsdk/hs_hyperfile.h"

namespace hostimpl {

// Writes doc into hf; false, with *error (when given) telling why, when it
// cannot be written whole.
bool WriteScene(BaseDocument& doc, HyperFile& hf, std::string* error);
// A new document read from hf; null, with *error telling why, when the
// stream holds no readable document or memory runs out.
BaseDocument* ReadScene(HyperFile& hf, std::string* error);

}  // namespace hostimpl
