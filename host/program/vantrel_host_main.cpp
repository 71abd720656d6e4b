// vantrel-host: the stand-in host program.
//
//   vantrel-host list [--api-version N] [MODULE]
//     loads the module, runs its start-up and prints one line per registration:
//     KIND ID NAME, in registration order (KIND: object, tag, command,
//     scenehook, library or heading).
//
//   vantrel-host eval FILE [--frame N] [--obj OUT]
//     loads the module and the scene file, evaluates the document at frame N
//     (default 0) and prints one line per generator it shows, in tree order:
//     "NAME" ID OUTPUT, where OUTPUT describes the generator's output
//     (hostctl::DescribeOutput) and NAME is escaped (hostctl/quoted.h). With
//     --obj it also writes the evaluated objects to the file OUT as Wavefront
//     OBJ (hostctl/obj_export.h); OUT must not be FILE itself (by any path).
//     A file that does not load, an OBJ file that cannot be written and an OUT
//     that is FILE are reported on stderr with exit status 1. So is an
//     evaluation that is not whole, and OUT is then not written: one during
//     which the host refused memory ("out of memory while evaluating FILE"),
//     or in which a generator gave up on a limit (`"NAME" gave up: LIMIT`).
//     A generator that has nothing to make shows none, and is no failure.
//
//   vantrel-host sample NAME FILE
//     loads the module and writes the sample scene file NAME (for instance
//     grid: a grid generator over three splines, set to output a polygon
//     mesh). A sample that needs a file of its own writes it beside FILE (the
//     sound sample: FILE with the extension .wav; a FILE that is that sound,
//     by any path, is refused). Failures are reported on stderr with exit
//     status 1.
//
//   vantrel-host sample --list
//     prints one line per sample: NAME and what it shows.
//
//   vantrel-host sample --frames NAME
//     prints the frames at which the sample is meant to be evaluated, on one
//     line separated by blanks (0 for a sample that does not move).
//
//   vantrel-host p2s FILE OUT --source NAME [--mode N] [--first N] [--last N]
//                    [--samples N] [--one-spline] [--growth] [--reference NAME]
//                    [--pattern-root NAME] [--pattern-spline NAME] [--pattern-unit NAME]
//     loads the module and the scene file, opens the path-to-spline command's
//     dialog on it, sets each given setting as a user would (objects by name),
//     presses create and writes the document to OUT. Unset settings keep the
//     dialog's start values; growth objects are off unless --growth is given.
//     A number its dialog field does not take (a mode other than the three
//     choices, a frame outside the document's, a sample count outside
//     1..10000) is refused with the field's range, exit status 2.
//     A file that does not load (the line names it), a name no object has and
//     an OUT that cannot be written are reported on stderr with exit status 1.
//
//   vantrel-host info --png OUT
//     loads the module and runs its info command: the dialog opens, draws and
//     closes with no action taken. Writes what the dialog's picture area drew
//     to the PNG file OUT. A command that opens no dialog, a dialog that drew
//     nothing and an OUT that cannot be written are reported on stderr with
//     exit status 1.
//
//   vantrel-host soundview SCENE GENERATOR SOUND --png OUT [--frame N] [--scale N]
//     a sound tag's panel pictures as one PNG file (soundview.h); OUT must be
//     neither SCENE nor SOUND (by any path).
//
// Every file a command writes replaces the one there as a whole, so one that
// is not written leaves that as it was; it is reported on stderr as
// "vantrel-host: FILE could not be written: REASON" (hostctl::NotWritten).
// Every line shows a file name as hostctl::QuotedFileName does: one with a
// control character in it cannot split the line or reach the terminal as an
// escape sequence.
//
// Every command that starts the module reports on stderr each registration
// the host refused and each image that did not load during start-up; the exit
// status is not changed by them.
//
// `vantrel-host --help` (or -h) prints the usage on stdout. A wrong command
// line (an unknown command, option or sample, a missing or malformed value, a
// whole number beyond a LONG or outside the range its dialog field takes, each
// named with its range) gets one line on stderr
// naming what is wrong, with exit status 2; without arguments the usage goes
// to stderr, with the same status.
//
// A command the program finds no memory for ends with "vantrel-host: out of
// memory" on stderr and exit status 1, never by a signal; a registration the
// host has no memory to record is refused and reported as any other.
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "hostctl/dialogs.h"
#include "hostctl/files.h"
#include "hostctl/host.h"
#include "hostctl/module_loader.h"
#include "hostctl/obj_export.h"
#include "hostctl/png.h"
#include "hostctl/quoted.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "samples/sample_table.h"
#include "path_to_spline.h"
#include "sample_scene.h"
#include "scene_files.h"
#include "soundview.h"

namespace {

constexpr char kUsage[] =
    "usage: vantrel-host list [--api-version N] [MODULE]\n"
    "       vantrel-host eval FILE [--frame N] [--obj OUT]\n"
    "       vantrel-host sample NAME FILE\n"
    "       vantrel-host sample --list\n"
    "       vantrel-host sample --frames NAME\n"
    "       vantrel-host p2s FILE OUT --source NAME [--mode N] [--first N] [--last N]\n"
    "                        [--samples N] [--one-spline] [--growth] [--reference NAME]\n"
    "                        [--pattern-root NAME] [--pattern-spline NAME] [--pattern-unit NAME]\n"
    "       vantrel-host info --png OUT\n"
    "       vantrel-host soundview SCENE GENERATOR SOUND --png OUT [--frame N] [--scale N]\n"
    "       vantrel-host --help\n"
    "eval and soundview evaluate frame 0 unless --frame N names another (kept within the document's frames).\n";

int Usage(FILE* to, int status) {
  std::fputs(kUsage, to);
  return status;
}

// The one line a wrong command line gets, `problem` naming what is wrong.
int Refuse(const std::string& problem) {
  std::fprintf(stderr, "vantrel-host: %s (see vantrel-host --help)\n", problem.c_str());
  return 2;
}

// What a number argument is.
enum class NumberText { kLong, kBeyondLong, kNoWholeNumber };

// A decimal into out when it fits a LONG; a whole number that does not fit
// is told apart from text that is no whole number at all.
NumberText ParseLong(const char* text, LONG* out) {
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end) return NumberText::kNoWholeNumber;
  if (errno == ERANGE || v < MINLONGl || v > MAXLONGl) return NumberText::kBeyondLong;
  *out = static_cast<LONG>(v);
  return NumberText::kLong;
}

// A file argument: anything but an option.
bool IsFileArgument(const std::string& arg) { return !arg.empty() && arg[0] != '-'; }

// An argument as the problem lines show it: quoted, control characters escaped.
std::string Shown(const std::string& arg) { return hostctl::Quoted(arg); }

// A file name as every line shows it (hostctl::QuotedFileName).
std::string ShownFile(const std::string& name) { return hostctl::QuotedFileName(name); }

// The line of a scene file that did not load: which file, and why.
void ReportNotLoaded(const std::string& file, const std::string& error) {
  std::fprintf(stderr, "vantrel-host: %s: %s\n", ShownFile(file).c_str(), error.c_str());
}

// The problem with an argument that no option or file takes at its place; an
// empty one can only have been meant as a file.
std::string Unexpected(const std::string& arg) {
  if (arg.empty()) return "the file name is empty";
  return (IsFileArgument(arg) ? "unexpected argument " : "unknown option ") + Shown(arg);
}

// Reads the number after the option args[i] into out and steps past it; the
// problem, or "" when there is none.
std::string TakeNumber(const std::vector<std::string>& args, size_t& i, LONG* out) {
  const std::string& option = args[i];
  if (i + 1 >= args.size()) return option + " needs a number";
  switch (ParseLong(args[i + 1].c_str(), out)) {
    case NumberText::kLong:
      break;
    case NumberText::kBeyondLong:
      return option + " " + Shown(args[i + 1]) + " is outside " + std::to_string(MINLONGl) + ".." +
             std::to_string(MAXLONGl);
    case NumberText::kNoWholeNumber:
      return option + " takes a whole number, not " + Shown(args[i + 1]);
  }
  ++i;
  return "";
}

// Reads the file name after the option args[i] into out (given once) and
// steps past it; the problem, or "".
std::string TakeFile(const std::vector<std::string>& args, size_t& i, std::string* out) {
  const std::string& option = args[i];
  if (i + 1 < args.size() && args[i + 1].empty()) return "the file name after " + option + " is empty";
  if (i + 1 >= args.size() || !IsFileArgument(args[i + 1])) return option + " needs a file name";
  if (!out->empty()) return option + " is given twice";
  *out = args[++i];
  return "";
}

// Every registration the host refused while the module started, and every
// image that did not load then, named with the registration that went on
// without it: a module leaves out what it could not register, and the list
// would otherwise just be shorter. When the host refused the module memory
// while it started, each is named with that: the module says nothing of the
// memory it lost, and a name it had no memory to make reads as missing.
void ReportRefusals() {
  const char* memory = hostctl::StartingMemoryNote();
  for (const hostctl::RegistryCall* call : hostctl::RefusedRegistrations()) {
    std::fprintf(stderr, "vantrel-host: registration of %d refused: %s%s\n", call->id, call->reason.c_str(), memory);
  }
  if (const std::int64_t unlogged = hostctl::UnloggedRefusals(); unlogged > 0) {
    std::fprintf(stderr, "vantrel-host: %lld further registrations refused: the host had no memory to record them\n",
                 static_cast<long long>(unlogged));
  }
  for (const hostctl::ResourceProblem& problem : hostctl::ResourceProblems()) {
    if (problem.registration != 0) {
      std::fprintf(stderr, "vantrel-host: registration of %d %s has no icon: %s could not be loaded: %s%s\n",
                   problem.registration, hostctl::Quoted(problem.name).c_str(), ShownFile(problem.file).c_str(),
                   problem.reason.c_str(), memory);
    } else {
      std::fprintf(stderr, "vantrel-host: resource %s could not be loaded: %s; what asked for it was not registered%s\n",
                   ShownFile(problem.file).c_str(), problem.reason.c_str(), memory);
    }
  }
}

int List(const std::vector<std::string>& args) {
  std::string module = hostctl::DefaultModulePath();
  bool module_given = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--api-version") {
      LONG v = 0;
      if (const std::string problem = TakeNumber(args, i, &v); !problem.empty()) return Refuse(problem);
      hostctl::SetApiVersion(v);
    } else if (IsFileArgument(args[i]) && !module_given) {
      module = args[i];
      module_given = true;
    } else {
      return Refuse(Unexpected(args[i]));
    }
  }
  hostctl::ModuleLoader loader;
  if (!loader.Load(module)) {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
    return 1;
  }
  const bool started = loader.Start();
  ReportRefusals();
  if (started) {
    for (const auto& r : hostctl::Registrations()) {
      // A library has no name: its line ends after the ID.
      std::printf("%s %d%s%s\n", r.kind.c_str(), r.id, r.name.empty() ? "" : " ", r.name.c_str());
    }
  } else {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
  }
  // The list is what the module registered; one that lost memory while it
  // started may have left some out without a word.
  const bool whole = hostctl::RefusedWhileModuleStarted() == 0;
  if (started && !whole) std::fprintf(stderr, "vantrel-host: %s\n", hostctl::OutOfMemoryWhileStarting());
  loader.Unload();
  return started && whole ? 0 : 1;
}

// Evaluates the loaded document at `frame`, kept within its frames, and
// prints its generators. False, with a line on stderr for each reason, when
// the evaluation is not whole: the host refused memory during it (which a
// generator may have answered with less or nothing), or a generator gave up
// on a limit. A generator that has nothing to make is no failure.
bool PrintEvaluation(BaseDocument* doc, LONG frame, const std::string& file) {
  hostctl::OpenDocument(doc);
  hostctl::SetActiveDocument(doc);
  doc->SetTime(BaseTime(hostctl::DocumentFrame(*doc, BaseTime(frame, doc->GetFps())), doc->GetFps()));
  doc->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0);
  const hostctl::EvaluationOutcome outcome = hostctl::LastEvaluationOutcome();
  for (BaseObject* op : hostctl::ShownGenerators(doc)) {
    std::printf("%s %d %s\n", hostctl::Quoted(op->GetName().str()).c_str(), op->GetType(),
                hostctl::DescribeOutput(op->GetCache()).c_str());
  }
  for (const hostctl::PassedLimit& passed : outcome.limits) {
    // The limit as the module named it: readable, unless it holds a control byte.
    std::fprintf(stderr, "vantrel-host: %s gave up: %s\n", hostctl::Quoted(passed.generator).c_str(),
                 hostctl::QuotedFileName(passed.limit).c_str());
  }
  if (outcome.memory_refused) {
    std::fprintf(stderr, "vantrel-host: out of memory while evaluating %s\n", ShownFile(file).c_str());
  }
  return !outcome.failed();
}

// Loads the module built beside the program and starts it; false (with the
// reason on stderr) when it does not start. A module missing plug-ins that
// memory ran out for would make a good file read as naming unknown types, so
// a command that goes on to read or make a scene stops there, naming memory.
bool StartModule(hostctl::ModuleLoader& loader) {
  const bool started = loader.Load(hostctl::DefaultModulePath()) && loader.Start();
  ReportRefusals();
  if (started && hostctl::RefusalsForMemory() == 0 && hostctl::RefusedWhileModuleStarted() == 0) return true;
  if (started && hostctl::RefusalsForMemory() > 0) {
    std::fprintf(stderr, "vantrel-host: out of memory: the module's plug-ins could not all be registered\n");
  } else if (started) {
    // The module may have left out a plug-in, an icon or a name it had no
    // memory for, and does not say which.
    std::fprintf(stderr, "vantrel-host: %s\n", hostctl::OutOfMemoryWhileStarting());
  } else {
    std::fprintf(stderr, "vantrel-host: %s\n", loader.error().c_str());
  }
  loader.Unload();
  return false;
}

// True, with the line on stderr, when the output `out` is the command's input
// `input` (its `what`, "scene file" or "sound file") by any path: writing it
// would destroy what the command reads.
bool WouldOverwriteInput(const std::string& out, const std::string& input, const char* what) {
  if (!hostctl::SameFile(input, out)) return false;
  std::fprintf(stderr, "vantrel-host: %s is the %s itself; it is not overwritten\n", ShownFile(out).c_str(), what);
  return true;
}

int Eval(const std::vector<std::string>& args) {
  std::string file;
  std::string obj;
  LONG frame = 0;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    if (args[i] == "--frame") {
      problem = TakeNumber(args, i, &frame);
    } else if (args[i] == "--obj") {
      problem = TakeFile(args, i, &obj);
    } else if (IsFileArgument(args[i]) && file.empty()) {
      file = args[i];
    } else {
      problem = Unexpected(args[i]);
    }
    if (!problem.empty()) return Refuse(problem);
  }
  if (file.empty()) return Refuse("eval needs a scene FILE");
  if (!obj.empty() && WouldOverwriteInput(obj, file, "scene file")) return 1;
  hostctl::ModuleLoader loader;
  if (!StartModule(loader)) return 1;
  std::string error;
  BaseDocument* doc = LoadSceneFile(file, error);
  bool ok = doc != nullptr;
  if (ok) {
    // What an evaluation that is not whole shows is not exported.
    ok = PrintEvaluation(doc, frame, file);
    const bool exported = !ok || obj.empty() || hostctl::ExportObj(doc, obj, &error);
    if (!exported) std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
    ok = ok && exported;
  } else {
    ReportNotLoaded(file, error);
  }
  // The module's nodes go before the module does.
  hostctl::CloseAllDocuments();
  loader.Unload();
  return ok ? 0 : 1;
}

int ListSamples() {
  for (const SampleScene& sample : SampleScenes()) std::printf("%s  %s\n", sample.name, sample.summary);
  return 0;
}

// The problem line of a sample name that no sample has.
int RefuseSampleName(const std::string& name) {
  return Refuse("no sample is named " + Shown(name) + "; vantrel-host sample --list names them");
}

int SampleFrames(const std::string& name) {
  const SampleScene* sample = FindSampleScene(name.c_str());
  if (!sample) return RefuseSampleName(name);
  std::printf("%s\n", sample->frames);
  return 0;
}

int Sample(const std::vector<std::string>& args) {
  if (!args.empty() && args[0] == "--list") return args.size() == 1 ? ListSamples() : Refuse(Unexpected(args[1]));
  if (!args.empty() && args[0] == "--frames") {
    if (args.size() < 2) return Refuse("--frames needs a sample NAME");
    return args.size() == 2 ? SampleFrames(args[1]) : Refuse(Unexpected(args[2]));
  }
  if (args.empty()) return Refuse("sample needs a NAME and a FILE");
  if (!args[0].empty() && !IsFileArgument(args[0])) return Refuse(Unexpected(args[0]));
  const SampleScene* sample = FindSampleScene(args[0].c_str());
  if (!sample) return RefuseSampleName(args[0]);
  if (args.size() < 2) return Refuse("sample needs a FILE to write");
  if (!IsFileArgument(args[1])) return Refuse(Unexpected(args[1]));
  if (args.size() > 2) return Refuse(Unexpected(args[2]));
  const std::string& file = args[1];
  hostctl::ModuleLoader loader;
  if (!StartModule(loader)) return 1;
  std::string error;
  const bool ok = WriteSampleScene(*sample, file, error);
  if (!ok) std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
  // The module's nodes went with the document, before the module goes.
  loader.Unload();
  return ok ? 0 : 1;
}

// The scene file, opened in the host as its active document; null (with the
// reason in error) when it does not load.
BaseDocument* LoadActiveDocument(const std::string& file, std::string& error) {
  BaseDocument* doc = LoadSceneFile(file, error);
  if (!doc) return nullptr;
  hostctl::OpenDocument(doc);
  hostctl::SetActiveDocument(doc);
  return doc;
}

// The problem with the p2s arguments, or "".
std::string ParseP2s(const std::vector<std::string>& args, P2sOptions& o) {
  o.numbers.push_back({kP2sGrowthBox, 0, ""});
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string problem;
    if (a == "--one-spline") {
      o.numbers.push_back({kP2sOneSplineBox, 1, ""});
    } else if (a == "--growth") {
      o.numbers.push_back({kP2sGrowthBox, 1, ""});
    } else if (P2sNumberGadget(a)) {
      LONG value = 0;
      problem = TakeNumber(args, i, &value);
      o.numbers.push_back({P2sNumberGadget(a), value, a});
    } else if (P2sLinkGadget(a)) {
      if (i + 1 >= args.size()) return a + " needs an object NAME";
      o.links.push_back({P2sLinkGadget(a), args[++i]});
      o.has_source = o.has_source || a == "--source";
    } else if (IsFileArgument(a) && o.file.empty()) {
      o.file = a;
    } else if (IsFileArgument(a) && o.out.empty()) {
      o.out = a;
    } else {
      problem = Unexpected(a);
    }
    if (!problem.empty()) return problem;
  }
  if (o.out.empty()) return "p2s needs a scene FILE and an OUT file";
  return o.has_source ? "" : "p2s needs --source NAME";
}

int P2s(const std::vector<std::string>& args) {
  P2sOptions o;
  if (const std::string problem = ParseP2s(args, o); !problem.empty()) return Refuse(problem);
  if (WouldOverwriteInput(o.out, o.file, "scene file")) return 1;
  hostctl::ModuleLoader loader;
  if (!StartModule(loader)) return 1;
  std::string error;
  std::string problem;
  BaseDocument* doc = LoadActiveDocument(o.file, error);
  // Of its two files, the one that did not load is named.
  if (!doc) error = ShownFile(o.file) + ": " + error;
  const bool ok = doc && RecordPaths(doc, o, error, problem) && SaveSceneFile(doc, o.out, error);
  if (!ok && problem.empty()) std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
  // The module's nodes go before the module does.
  hostctl::CloseAllDocuments();
  loader.Unload();
  if (!problem.empty()) return Refuse(problem);
  return ok ? 0 : 1;
}

constexpr LONG kInfoCommand = 1018441;

// The first user area of the dialog that drew something, or null.
const GeUserArea* DrawnUserArea(const GeDialog& dialog) {
  for (const DialogGadget& gadget : dialog.Gadgets()) {
    if (gadget.user_area && gadget.user_area->CanvasWidth() > 0) return gadget.user_area;
  }
  return nullptr;
}

int Info(const std::vector<std::string>& args) {
  std::string png;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string problem = args[i] == "--png" ? TakeFile(args, i, &png) : Unexpected(args[i]);
    if (!problem.empty()) return Refuse(problem);
  }
  if (png.empty()) return Refuse("info needs --png OUT");
  hostctl::ModuleLoader loader;
  if (!StartModule(loader)) return 1;
  // A modal dialog that nobody scripted closes as soon as it has drawn.
  const std::int64_t refused_before = hostctl::AllocationsRefusedForMemory();
  const GeDialog* dialog =
      hostctl::ExecuteCommand(kInfoCommand, nullptr) ? hostctl::FindDialog(kInfoCommand) : nullptr;
  const GeUserArea* area = dialog ? DrawnUserArea(*dialog) : nullptr;
  std::string error = dialog ? "the info dialog drew no picture" : "the info command did not open its dialog";
  // The command says nothing of memory it lost: its dialog then shows less
  // than it should, or nothing, and no picture of that is written.
  const bool memory_lost = hostctl::AllocationsRefusedForMemory() != refused_before;
  if (memory_lost) error = area ? "out of memory while the info dialog drew its picture" : "out of memory: " + error;
  const bool ok = area && !memory_lost && hostctl::SaveUserAreaPng(*area, png, 1, &error);
  if (!ok) std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
  // The dialog belongs to the module's command: it is read before the module goes.
  loader.Unload();
  return ok ? 0 : 1;
}

// The problem with the soundview arguments, or "".
std::string ParseSoundView(const std::vector<std::string>& args, SoundViewOptions& o) {
  std::vector<std::string> files;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string problem;
    if (args[i] == "--png") {
      problem = TakeFile(args, i, &o.png);
    } else if (args[i] == "--frame") {
      problem = TakeNumber(args, i, &o.frame);
    } else if (args[i] == "--scale") {
      problem = TakeNumber(args, i, &o.scale);
      if (problem.empty() && o.scale < 1) problem = "--scale " + std::to_string(o.scale) + " is below 1, the smallest";
    } else if (IsFileArgument(args[i]) && files.size() < 3) {
      files.push_back(args[i]);
    } else {
      problem = Unexpected(args[i]);
    }
    if (!problem.empty()) return problem;
  }
  if (files.size() != 3) return "soundview needs a SCENE, a GENERATOR and a SOUND";
  if (o.png.empty()) return "soundview needs --png OUT";
  o.scene = files[0];
  o.generator = files[1];
  o.sound = files[2];
  return "";
}

int SoundView(const std::vector<std::string>& args) {
  SoundViewOptions o;
  if (const std::string problem = ParseSoundView(args, o); !problem.empty()) return Refuse(problem);
  if (WouldOverwriteInput(o.png, o.scene, "scene file") || WouldOverwriteInput(o.png, o.sound, "sound file")) {
    return 1;
  }
  hostctl::ModuleLoader loader;
  if (!StartModule(loader)) return 1;
  std::string error;
  std::string problem;
  BaseDocument* doc = LoadActiveDocument(o.scene, error);
  bool ok = doc != nullptr;
  if (ok) {
    ok = ViewSound(doc, o, error, problem);
    if (!ok && problem.empty()) std::fprintf(stderr, "vantrel-host: %s\n", error.c_str());
  } else {
    ReportNotLoaded(o.scene, error);
  }
  // The module's nodes go before the module does.
  hostctl::CloseAllDocuments();
  loader.Unload();
  if (!problem.empty()) return Refuse(problem);
  return ok ? 0 : 1;
}

int Run(int argc, char** argv) {
  if (argc < 2) return Usage(stderr, 2);
  const std::string command = argv[1];
  if (command == "--help" || command == "-h") return argc == 2 ? Usage(stdout, 0) : Refuse(Unexpected(argv[2]));
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "list") return List(args);
  if (command == "eval") return Eval(args);
  if (command == "sample") return Sample(args);
  if (command == "p2s") return P2s(args);
  if (command == "info") return Info(args);
  if (command == "soundview") return SoundView(args);
  return Refuse((IsFileArgument(command) ? "unknown command " : "unknown option ") + Shown(command));
}

// Memory held back for the exceptions that report a refused allocation: the
// C++ runtime takes an exception's memory from the heap, and when that is as
// exhausted as what refused the allocation (its own reserve is made as the
// program loads, and may not have been), the throw itself would end the
// program with a signal. Each refusal gives one block back before it throws;
// once none is left, the program ends at once with its message instead.
std::array<void*, 64> g_reserve{};
std::atomic<std::size_t> g_reserve_left{0};  // refusals may meet on several threads
constexpr std::size_t kReserveBlock = 4096;  // larger than the heap keeps in its per-size caches

[[noreturn]] void OutOfMemory() {
  std::fflush(stdout);
  std::fputs("vantrel-host: out of memory\n", stderr);
  std::_Exit(1);
}

void OnRefusedAllocation() {
  // Counted before anything else: the host's code answers many a refusal with
  // null or FALSE, and what asked for the memory learns from the count alone.
  hostctl::CountRefusedAllocation();
  std::size_t left = g_reserve_left.load();
  while (left > 0 && !g_reserve_left.compare_exchange_weak(left, left - 1)) {
  }
  if (left == 0) OutOfMemory();
  std::free(g_reserve[left - 1]);
  throw std::bad_alloc();
}

}  // namespace

int main(int argc, char** argv) {
  for (void*& block : g_reserve) {
    block = std::malloc(kReserveBlock);
    if (!block) OutOfMemory();
    ++g_reserve_left;
  }
  std::set_new_handler(&OnRefusedAllocation);
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    OutOfMemory();
  }
}
