// vantrel-host: the stand-in host program.
//
//   vantrel-host list [--api-version N] [MODULE]
//     loads the module, runs its start-up and prints one line per registration:
//     KIND ID NAME, in registration order (KIND: object, tag, command,
//     scenehook, library or heading).
//
//   vantrel-host eval FILE [--frame N]
//     loads the module and the scene file, evaluates the document at frame N
//     (default 0) and prints one line per generator it shows, in tree order:
//     "NAME" ID OUTPUT, where OUTPUT describes the generator's output
//     (hostctl::DescribeOutput). A file that does not load is reported on
//     stderr with exit status 1.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: vantrel-host list [--api-version N] [MODULE]\n"
                       "       vantrel-host eval FILE [--frame N]\n");
  return 2;
}

// A decimal that fits a LONG.
bool ParseLong(const char* text, LONG* out) {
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
      if (i + 1 >= args.size() || !ParseLong(args[i + 1].c_str(), &v)) return Usage();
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

// The name in double quotes, with quotes and backslashes escaped.
std::string Quoted(const std::string& name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Evaluates the loaded document at `frame` and prints its generators.
void PrintEvaluation(BaseDocument* doc, LONG frame) {
  hostctl::OpenDocument(doc);
  hostctl::SetActiveDocument(doc);
  doc->SetTime(BaseTime(frame, doc->GetFps()));
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  for (BaseObject* op : hostctl::ShownGenerators(doc)) {
    std::printf("%s %d %s\n", Quoted(op->GetName().str()).c_str(), op->GetType(),
                hostctl::DescribeOutput(op->GetCache()).c_str());
  }
}

int Eval(const std::vector<std::string>& args) {
  std::string file;
  LONG frame = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--frame") {
      if (i + 1 >= args.size() || !ParseLong(args[i + 1].c_str(), &frame)) return Usage();
      ++i;
    } else if (!args[i].empty() && args[i][0] != '-' && file.empty()) {
      file = args[i];
    } else {
      return Usage();
    }
  }
  if (file.empty()) return Usage();
  hostctl::ModuleLoader loader;
  if (!loader.Load(hostctl::DefaultModulePath()) || !loader.Start()) {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
    loader.Unload();
    return 1;
  }
  std::string error;
  BaseDocument* doc = hostctl::LoadDocument(Filename(String(file.c_str())), &error);
  const bool loaded = doc != nullptr;
  if (loaded) {
    PrintEvaluation(doc, frame);
  } else {
    std::fprintf(stderr, "vantrel-host: %s: %s\n", file.c_str(), error.c_str());
  }
  // The module's nodes go before the module does.
  hostctl::CloseAllDocuments();
  loader.Unload();
  return loaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  const std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "list") return List(args);
  if (command == "eval") return Eval(args);
  return Usage();
}
