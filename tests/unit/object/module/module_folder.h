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
  bool Activate() { return ActivateFolder(dir_.path()); }
  // The built folder itself, for tests that only read the module's resources:
  // copying its files for each such test was most of the test programs' time.
  static bool ActivateBuilt() { return ActivateFolder(VANTREL_RES_PARENT); }

 private:
  static bool ActivateFolder(const std::filesystem::path& folder) {
    t_HostOS = hostctl::OsTable();
    delete path_storage;
    path_storage = new Filename(folder.string().c_str());
    return resource.Init(*path_storage);
  }

  TempDir dir_;
};
