#include "hostctl/module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "hostctl/host.h"
#include "hostctl/registry.h"
#include "main_thread.h"
#include "module_file.h"
#include "os_table.h"
#include "quoted.h"
#include "string_table_load.h"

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

// Whether memory is what the dynamic loader lacked when it refused the open
// module file `fd`, handed to it as `loaded`, for the reason `why`. The
// loader words none of it as memory: a segment it could not map for want of
// address space (under a limit of it, say) as a failure to map, its failed
// allocation of the module's record only by what it could not make, and a
// failed copy of the module's name as the file not being there, while the
// host holds that very file open. Whatever its words, an address space with
// no room left for the module's segments is memory that ran out.
bool LoaderLackedMemory(const std::string& why, const char* loaded, int fd) {
  if (why == "cannot create shared object descriptor") return true;
  if (why == "cannot open shared object file: No such file or directory" && access(loaded, F_OK) == 0) return true;
  return !module_file::AddressSpaceHolds(module_file::LoadedSpan(fd));
}

// The line of a module that did not load its resources from `res`, with the
// host's own reason when it loaded the string table for it.
std::string ResourcesNotLoaded(const std::string& res) {
  const std::string shown = hostimpl::QuotedFileName(res);
  const std::string table = hostimpl::QuotedFileName(res + "/strings.txt");
  const hostimpl::StringTableLoad& load = hostimpl::LastStringTableLoad();
  const std::string start = "module could not load its resources: ";
  switch (load.result) {
    case hostimpl::StringTableResult::kFolderMissing:
      return start + "its resource folder " + shown + " is missing";
    case hostimpl::StringTableResult::kFileNotRead:
      return start + table + " " + hostimpl::DescribeFileRead(load.read);
    case hostimpl::StringTableResult::kMalformed:
      return start + table + " holds a malformed line";
    case hostimpl::StringTableResult::kOutOfMemory:
      return start + "out of memory while loading " + table;
    case hostimpl::StringTableResult::kNotAsked:
    case hostimpl::StringTableResult::kLoaded:
      break;
  }
  return "module refused to load its resources from " + shown;
}
}  // namespace

ModuleLoader::~ModuleLoader() { Unload(); }

bool ModuleLoader::Load(const std::string& module_path) {
  Unload();
  error_.clear();
  std::string problem;
  const int file = module_file::Open(module_path, &problem);
  if (file < 0) {
    error_ = "cannot load module " + hostimpl::QuotedFileName(module_path) + ": " + problem;
    return false;
  }
  // The dynamic loader maps the very file checked, by its descriptor: a file
  // put at the path meanwhile is not what is loaded.
  const module_file::LoaderName name = module_file::NameForLoader(file);
  handle_ = dlopen(name.text, RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's reason starts with the name it was given; the path is named once, escaped.
    const char* reason = dlerror();
    std::string why = reason ? reason : "unknown error";
    if (why.starts_with(std::string(name.text) + ": ")) why.erase(0, std::strlen(name.text) + 2);
    if (LoaderLackedMemory(why, name.text, file)) why = "out of memory";
    module_file::Release(file);
    error_ = "cannot load module " + hostimpl::QuotedFileName(module_path) + ": " + why;
    return false;
  }
  file_ = file;
  path_ = module_path;
  entry_ = reinterpret_cast<LONG (*)(LONG, void*, void*, void*)>(dlsym(handle_, "plugin_main"));
  if (!entry_) {
    error_ = "module " + hostimpl::QuotedFileName(module_path) + " has no entry plugin_main";
    dlclose(handle_);
    handle_ = nullptr;
    module_file::Release(file_);
    file_ = -1;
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
  const std::int64_t refused_before = AllocationsRefusedForMemory();
  const bool started = StartSteps();
  const std::int64_t refused = AllocationsRefusedForMemory() - refused_before;
  CountRefusedWhileModuleStarted(refused);
  // A module says nothing of the memory it lost: a step it refused after the
  // host refused it an allocation is named with that.
  if (!started) error_ += StartingMemoryNote();
  return started;
}

bool ModuleLoader::StartSteps() {
  Filename folder(folder_.c_str());
  const LONG init = Call(HOST_ACTION_INIT_SYS, OsTable(), nullptr, &folder);
  ++pending_ends_;  // the module counts every system init, refused or not
  if (init != 1) {
    const std::string module = "module " + hostimpl::QuotedFileName(path_);
    error_ = init == HOST_INIT_SYS_VERSION_REFUSED
                 ? module + " does not take host API version " + std::to_string(ApiVersion())
                 : module + " refused system init (answer " + std::to_string(init) + ")";
    return false;
  }
  for (LONG msg : {HOST_MSG_STARTACTIVITY, HOST_MSG_INIT_RESOURCES}) {
    hostimpl::LastStringTableLoad() = {};
    if (Call(HOST_ACTION_MESSAGE, reinterpret_cast<void*>(static_cast<intptr_t>(msg))) != 1) {
      error_ = msg == HOST_MSG_INIT_RESOURCES ? ResourcesNotLoaded(folder_ + "/res")
                                              : "module refused message " + std::to_string(msg);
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
  module_file::Release(file_);
  handle_ = nullptr;
  file_ = -1;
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
