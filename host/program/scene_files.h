// The scene files the host program reads and writes, named by the command
// line's paths.
#pragma once

#include <string>

#include "hostsdk/hostsdk.h"

// The scene file `path` read into a new document (hostctl::LoadDocument);
// null with the reason in error.
BaseDocument* LoadSceneFile(const std::string& path, std::string& error);

// The document written to the scene file `path` (hostctl::SaveDocument);
// false with the line naming the file and why in error.
bool SaveSceneFile(BaseDocument* doc, const std::string& path, std::string& error);
