// A module folder of a test's own: its res/ copied from the build or written
// by the test, made the module's folder with its string table loaded.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "hostctl/host.h"
#include "support/temp_dir.h"
#include "my_standards/susi0.h"

class ModuleFolder {
 public:
  ModuleFolder() { std::filesystem::create_directories(res()); }

  static std::filesystem::path BuiltRes() { return std::filesystem::path(VANTREL_RES_PARENT) / "res"; }
  std::filesystem::path res() const { return dir_.path() / "res"; }

  void CopyBuiltRes() {
    std::filesystem::copy(BuiltRes(), res(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  }
  void CopyBuiltFile(const std::string& file, const std::string& as) {
    std::filesystem::copy_file(BuiltRes() / file, res() / as, std::filesystem::copy_options::overwrite_existing);
  }
  void WriteStrings(const std::string& text) { std::ofstream(res() / "strings.txt") << text; }
  void Remove(const std::string& file) { std::filesystem::remove(res() / file); }

  // Binds the host table, the folder and its string table as a started module has them.
  bool Activate() {
    t_HostOS = hostctl::OsTable();
    delete path_storage;
    path_storage = new Filename(dir_.path().string().c_str());
    return resource.Init(*path_storage);
  }

 private:
  TempDir dir_;
};
