#include "scene_files.h"

#include <cstddef>

#include "hostctl/files.h"
#include "hostctl/scene_file.h"

namespace {

// The path as the SDK's file name; false when the host had no memory for all
// of it: a name cut short, or left empty, names another file.
bool ToFilename(const std::string& path, Filename& name) {
  name = Filename(String(path.c_str()));
  return static_cast<std::size_t>(name.GetString().GetLength()) == path.size();
}

}  // namespace

BaseDocument* LoadSceneFile(const std::string& path, std::string& error) {
  Filename name;
  if (ToFilename(path, name)) return hostctl::LoadDocument(name, &error);
  error = "out of memory for the file name";
  return nullptr;
}

bool SaveSceneFile(BaseDocument* doc, const std::string& path, std::string& error) {
  Filename name;
  if (ToFilename(path, name)) return hostctl::SaveDocument(doc, name, &error);
  error = hostctl::NotWritten(path, "out of memory for the file name");
  return false;
}
