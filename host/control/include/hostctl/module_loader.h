// Loads a module and drives its entry protocol the way the host does.
#pragma once

#include <string>

#include "hostsdk/hs_os.h"

namespace hostctl {

class ModuleLoader {
 public:
  ModuleLoader() = default;
  ~ModuleLoader();
  ModuleLoader(const ModuleLoader&) = delete;
  ModuleLoader& operator=(const ModuleLoader&) = delete;

  // Opens the module file and finds its entry. False with error() set when
  // the file cannot be loaded (a name without a slash is a file in the
  // working folder; no regular file, or one shorter than its headers say, is
  // refused) or has no plugin_main.
  bool Load(const std::string& module_path);
  // System init, messages 0 and 1, then start. False with error() set at the
  // first refused step; the module then stays loaded so End() can balance it.
  bool Start();
  // End action (once for every accepted system init), then unload.
  void Unload();

  LONG Call(LONG action, void* p1 = nullptr, void* p2 = nullptr, void* p3 = nullptr);
  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  const std::string& folder() const { return folder_; }
  void* handle() const { return handle_; }

 private:
  // The module's start, step by step; false at the first step it refused.
  bool StartSteps();
  void* handle_ = nullptr;
  int file_ = -1;  // the module file the dynamic loader loaded, open while it is
  LONG (*entry_)(LONG, void*, void*, void*) = nullptr;
  std::string error_;
  std::string path_;  // the module file as it was given
  std::string folder_;
  int pending_ends_ = 0;
};

// The module built beside the running program.
std::string DefaultModulePath();

}  // namespace hostctl
