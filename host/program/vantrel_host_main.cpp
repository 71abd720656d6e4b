// vantrel-host: the stand-in host program.
//
//   vantrel-host list [--api-version N] [MODULE]
//     loads the module, runs its start-up and prints one line per registration:
//     KIND ID NAME, in registration order (KIND: object, tag, command,
//     scenehook, library or heading).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/module_loader.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host list [--api-version N] [MODULE]\n");
  return 2;
}

bool ParseVersion(const char* text, LONG* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < MINLONGl || v > MAXLONGl) return false;
  *out = static_cast<LONG>(v);
  return true;
}

int List(const std::vector<std::string>& args) {
  std::string module = hostctl::DefaultModulePath();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--api-version") {
      LONG v = 0;
      if (i + 1 >= args.size() || !ParseVersion(args[i + 1].c_str(), &v)) return Usage();
      hostctl::SetApiVersion(v);
      ++i;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return Usage();
    } else {
      module = args[i];
    }
  }
  hostctl::ModuleLoader loader;
  if (!loader.Load(module)) {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
    return 1;
  }
  const bool started = loader.Start();
  if (started) {
    for (const auto& r : hostctl::Registrations()) {
      // A library has no name: its line ends after the ID.
      std::printf("%s %d%s%s\n", r.kind.c_str(), r.id, r.name.empty() ? "" : " ", r.name.c_str());
    }
  } else {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
  }
  loader.Unload();
  return started ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "list") return List(args);
  return Usage();
}
