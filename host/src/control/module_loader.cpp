#include "hostctl/module_loader.h"

#include <dlfcn.h>

#include <cstdint>

#include "hostctl/host.h"
#include "main_thread.h"
#include "os_table.h"
#include "quoted.h"

namespace hostctl {

namespace {
// True when `fn` lies in the code of the shared object loaded as `handle`.
bool PointsInto(void* fn, void* handle) {
  Dl_info info{};
  if (!fn || !dladdr(fn, &info) || !info.dli_fname) return false;
  void* owner = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
  if (!owner) return false;
  const bool same = owner == handle;
  dlclose(owner);
  return same;
}
}  // namespace

ModuleLoader::~ModuleLoader() { Unload(); }

bool ModuleLoader::Load(const std::string& module_path) {
  Unload();
  error_.clear();
  handle_ = dlopen(module_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's reason starts with the path; it is named once, escaped.
    const char* reason = dlerror();
    std::string why = reason ? reason : "unknown error";
    if (why.starts_with(module_path + ": ")) why.erase(0, module_path.size() + 2);
    error_ = "cannot load module " + hostimpl::QuotedFileName(module_path) + ": " + why;
    return false;
  }
  entry_ = reinterpret_cast<LONG (*)(LONG, void*, void*, void*)>(dlsym(handle_, "plugin_main"));
  if (!entry_) {
    error_ = "module " + hostimpl::QuotedFileName(module_path) + " has no entry plugin_main";
    dlclose(handle_);
    handle_ = nullptr;
    return false;
  }
  // The thread that loads the module is the host's main thread from now on.
  hostimpl::BecomeMainThread();
  const size_t slash = module_path.rfind('/');
  folder_ = slash == std::string::npos ? "." : module_path.substr(0, slash);
  return true;
}

LONG ModuleLoader::Call(LONG action, void* p1, void* p2, void* p3) {
  return entry_ ? entry_(action, p1, p2, p3) : -1;
}

bool ModuleLoader::Start() {
  if (!entry_) {
    error_ = "no module loaded";
    return false;
  }
  Filename folder(folder_.c_str());
  const LONG init = Call(HOST_ACTION_INIT_SYS, OsTable(), nullptr, &folder);
  ++pending_ends_;  // the module counts every system init, refused or not
  if (init != 1) {
    error_ = "module refused system init (answer " + std::to_string(init) + ", host API version " +
             std::to_string(ApiVersion()) + ")";
    return false;
  }
  for (LONG msg : {HOST_MSG_STARTACTIVITY, HOST_MSG_INIT_RESOURCES}) {
    if (Call(HOST_ACTION_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(msg))) != 1) {
      error_ = "module refused message " + std::to_string(msg) + " (resources missing in " +
               hostimpl::QuotedFileName(folder_ + "/res") + "?)";
      return false;
    }
  }
  if (Call(HOST_ACTION_START) != 1) {
    error_ = "module refused to start";
    return false;
  }
  return true;
}

void ModuleLoader::Unload() {
  if (!handle_) return;
  for (; pending_ends_ > 0; --pending_ends_) Call(HOST_ACTION_END);
  // The module's plug-ins go with it; the command objects the host owns are
  // destroyed by the module's own code, so before it is unloaded.
  ClearRegistrations();
  // Never keep a crash handler that points into code about to disappear.
  HostOSTable* table = OsTable();
  if (PointsInto(reinterpret_cast<void*>(table->CrashHandler), handle_)) {
    table->CrashHandler = &HostCrashHandler;
  }
  // Nor a file name that points into its constant data.
  hostimpl::KeepLastAllocationFile();
  dlclose(handle_);
  handle_ = nullptr;
  entry_ = nullptr;
}

std::string DefaultModulePath() {
  Dl_info info{};
  std::string dir = ".";
  if (dladdr(reinterpret_cast<void*>(&DefaultModulePath), &info) && info.dli_fname) {
    std::string self(info.dli_fname);
    const size_t slash = self.rfind('/');
    if (slash != std::string::npos) dir = self.substr(0, slash);
  }
  return dir + "/vantrel.so";
}

}  // namespace hostctl
