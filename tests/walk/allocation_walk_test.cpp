// The host program's commands with each C-library allocation failing in turn:
// every allocation a command makes, whoever asks for it (the program, the
// module, the C++ runtime, the picture and sound libraries), is made to fail
// in a run of its own by the preloaded failing_malloc library, in two ways:
// that allocation alone fails, or the heap stays exhausted and every
// allocation from it on fails, as a heap that ran out does. An unfailed run
// first counts them and gives what every run must match. Then, at every
// failure point:
// - the run ends by exiting, never by a signal or a hang;
// - a run that exits 0 printed and wrote exactly what the unfailed run did,
//   byte for byte, and left nothing else in its folder;
// - a run that fails leaves its folder as it was: the files it would have
//   replaced keep their old bytes, and no other file appears;
// - every line the run wrote on stderr names memory, the only thing that was
//   wanting, and a failed run wrote one.
// The failure points run side by side, one process each, as many at a time as
// the machine has processors. WALK_STRIDE=N in the environment walks every
// N-th allocation only (the quick walk of the plain suite), each command and
// way from a start of its own below N drawn from a seed: WALK_SEED=S gives
// the seed, and unset one is drawn at random and printed, so that each run
// walks other points and any run can be walked again. WALK_FROM=K starts the
// walk at allocation K; unset, every allocation from the first is walked.
// Each finding names its failure points, the seed and, for the first of its
// points, where the failing allocation was asked for.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A command as scripts/run gives it. "{in}" stands for the folder of the
// input scenes; outputs are written into the run's working folder.
struct WalkedCommand {
  std::string name;
  std::vector<std::string> args;
  std::vector<std::string> outputs;
};

void PrintTo(const WalkedCommand& command, std::ostream* os) { *os << command.name; }

const WalkedCommand kCommands[] = {
    {"eval", {"eval", "{in}/grid.scene", "--obj", "grid.obj"}, {"grid.obj"}},
    {"info", {"info", "--png", "info.png"}, {"info.png"}},
    {"soundview",
     {"soundview", "{in}/sound.scene", "Sweep", "{in}/sound.wav", "--png", "sound.png", "--frame", "45"},
     {"sound.png"}},
    {"p2s",
     {"p2s", "{in}/paths.scene", "paths-walker.scene", "--source", "Walker", "--mode", "2", "--first", "0", "--last",
      "60", "--samples", "13"},
     {"paths-walker.scene"}},
    {"sample_sound", {"sample", "sound", "sound.scene"}, {"sound.scene", "sound.wav"}},
};

// How the heap fails at a run's failure point.
enum class Heap {
  kOneFails,       // that allocation alone fails
  kStaysExhausted  // that allocation and every one after it fail
};

// What an output holds before a run: a run that fails must leave it so.
constexpr char kOldContent[] = "the file as it was before the run\n";

// A run that takes longer than this is taken for a hang and ended.
constexpr auto kRunLimit = std::chrono::seconds(120);

// A folder of files by name, each with its bytes.
using Folder = std::map<std::string, std::string>;

Folder ReadFolder(const fs::path& dir) {
  Folder files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = ReadFileBytes(entry.path());
  }
  return files;
}

// How one run of the host program ended and what it left.
struct Outcome {
  int signal = 0;   // the signal that ended it, 0 when it exited
  int status = -1;  // its exit status
  bool hung = false;
  std::string out, err;
  Folder folder;  // its working folder afterwards
};

// One process slot of the walk: a run's working folder, its stdout, stderr
// and the shim's files, cleared and seeded before each run.
struct Slot {
  fs::path root, work;
  pid_t pid = 0;
  std::int64_t number = 0;  // the failing allocation of the run in it
  std::chrono::steady_clock::time_point started;
};

// The environment a run gets: the test's own, without other settings of the
// shim, with the shim preloaded.
std::vector<std::string> RunEnvironment(const Slot& slot, Heap heap, std::int64_t number, bool count,
                                        bool backtrace) {
  std::vector<std::string> env;
  for (char** var = environ; *var; ++var) {
    const std::string text = *var;
    if (text.rfind("FAILING_MALLOC_", 0) != 0 && text.rfind("LD_PRELOAD=", 0) != 0) env.push_back(text);
  }
  env.push_back(std::string("LD_PRELOAD=") + VANTREL_FAILING_MALLOC);
  env.push_back("FAILING_MALLOC_NUMBER=" + std::to_string(number));
  if (heap == Heap::kStaysExhausted) env.push_back("FAILING_MALLOC_EXHAUSTED=1");
  if (count) env.push_back("FAILING_MALLOC_COUNT_FILE=" + (slot.root / "count").string());
  if (backtrace) env.push_back("FAILING_MALLOC_BACKTRACE_FILE=" + (slot.root / "backtrace").string());
  return env;
}

std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Walks the failure points of one command: starts runs, each in a slot, and
// collects how they ended.
class Walker {
 public:
  Walker(const WalkedCommand& command, Heap heap, const fs::path& root, const fs::path& inputs)
      : command_(command), heap_(heap) {
    words_.push_back(VANTREL_HOST_PROGRAM);
    for (const std::string& arg : command.args) {
      std::string word = arg;
      if (const size_t at = word.find("{in}"); at != std::string::npos) word.replace(at, 4, inputs.string());
      words_.push_back(word);
    }
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned k = 0; k < processors; ++k) {
      Slot slot;
      slot.root = root / ("slot" + std::to_string(k));
      slot.work = slot.root / "work";
      slots_.push_back(slot);
    }
  }

  std::size_t Processes() const { return slots_.size(); }

  // A run of its own, waited for: the unfailed run (number 0) or one failure
  // point; `count` has the shim count the allocations into *counted,
  // `backtrace` has it write the failing allocation's call stack into *stack.
  Outcome RunOnce(std::int64_t number, bool count, std::int64_t* counted, std::string* stack) {
    Slot& slot = slots_[0];
    Start(slot, number, count, stack != nullptr);
    int raw = 0;
    waitpid(slot.pid, &raw, 0);
    Outcome run = Finish(slot, raw, false);
    if (counted) {
      std::int64_t value = -1;
      std::ifstream in(slot.root / "count", std::ios::binary);
      in.read(reinterpret_cast<char*>(&value), sizeof value);
      *counted = in ? value : -1;
    }
    if (stack) *stack = ReadFileBytes(slot.root / "backtrace");
    return run;
  }

  // Runs the failure points `numbers`, as many side by side as there are
  // slots, and hands each finished run to `judge` with its number.
  template <class Judge>
  void RunAll(const std::vector<std::int64_t>& numbers, Judge judge) {
    auto next = numbers.begin();
    std::size_t running = 0;
    while (next != numbers.end() || running > 0) {
      for (Slot& slot : slots_) {
        if (slot.pid == 0 && next != numbers.end()) {
          Start(slot, *next++, false, false);
          ++running;
        }
      }
      int raw = 0;
      const pid_t done = waitpid(-1, &raw, WNOHANG);
      if (done > 0) {
        Slot& slot = *std::find_if(slots_.begin(), slots_.end(), [&](const Slot& s) { return s.pid == done; });
        judge(slot.number, Finish(slot, raw, false));
        --running;
        continue;
      }
      EndHungRuns(judge, running);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

 private:
  // The slot cleared, its outputs seeded with their old content, and the run
  // started in it.
  void Start(Slot& slot, std::int64_t number, bool count, bool backtrace) {
    fs::remove_all(slot.root);
    fs::create_directories(slot.work);
    for (const std::string& output : command_.outputs) std::ofstream(slot.work / output) << kOldContent;
    std::vector<std::string> env = RunEnvironment(slot, heap_, number, count, backtrace);
    std::vector<char*> envp = Pointers(env);
    std::vector<std::string> words = words_;
    std::vector<char*> argv = Pointers(words);
    const std::string out = (slot.root / "stdout").string();
    const std::string err = (slot.root / "stderr").string();
    const std::string work = slot.work.string();
    slot.number = number;
    slot.started = std::chrono::steady_clock::now();
    slot.pid = fork();
    if (slot.pid == 0) {
      // Only calls that are safe between fork and exec.
      const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 || chdir(work.c_str()) != 0) {
        _exit(120);
      }
      execve(argv[0], argv.data(), envp.data());
      _exit(121);
    }
  }

  Outcome Finish(Slot& slot, int raw, bool hung) {
    Outcome run;
    run.hung = hung;
    run.signal = !hung && WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFileBytes(slot.root / "stdout");
    run.err = ReadFileBytes(slot.root / "stderr");
    run.folder = ReadFolder(slot.work);
    slot.pid = 0;
    return run;
  }

  template <class Judge>
  void EndHungRuns(Judge& judge, std::size_t& running) {
    const auto now = std::chrono::steady_clock::now();
    for (Slot& slot : slots_) {
      if (slot.pid == 0 || now - slot.started < kRunLimit) continue;
      kill(slot.pid, SIGKILL);
      int raw = 0;
      waitpid(slot.pid, &raw, 0);
      judge(slot.number, Finish(slot, raw, true));
      --running;
    }
  }

  const WalkedCommand& command_;
  const Heap heap_;
  std::vector<std::string> words_;
  std::vector<Slot> slots_;
};

// The lines of a text, without their ends.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The names of the files in which two folders differ.
std::string Differences(const Folder& got, const Folder& expected) {
  std::string names;
  for (const auto& [name, bytes] : got) {
    const auto it = expected.find(name);
    if (it == expected.end()) {
      names += " " + name + " (new)";
    } else if (it->second != bytes) {
      names += " " + name + " (" + std::to_string(bytes.size()) + " bytes, not " + std::to_string(it->second.size()) +
               ")";
    }
  }
  for (const auto& [name, bytes] : expected) {
    if (!got.count(name)) names += " " + name + " (missing)";
  }
  return names;
}

// The findings of one run, each a line of what went wrong; none when it kept
// every rule. `inputs` is replaced by "IN" so that lines group across runs.
std::vector<std::string> Judge(const Outcome& run, const Outcome& reference, const Folder& seeded, const std::string& inputs) {
  std::vector<std::string> findings;
  if (run.hung) return {"ran past " + std::to_string(kRunLimit.count()) + " s and was ended"};
  if (run.signal) return {std::string("ended by signal ") + sigabbrev_np(run.signal)};
  if (run.status == 0) {
    if (run.out != reference.out) findings.push_back("exited 0 printing other than the unfailed run");
    const std::string changed = Differences(run.folder, reference.folder);
    if (!changed.empty()) findings.push_back("exited 0 writing other than the unfailed run:" + changed);
  } else {
    const std::string changed = Differences(run.folder, seeded);
    if (!changed.empty()) findings.push_back("failed (exit " + std::to_string(run.status) + ") but changed:" + changed);
    if (run.err.empty()) findings.push_back("failed (exit " + std::to_string(run.status) + ") saying nothing");
  }
  for (std::string line : Lines(run.err)) {
    if (line.find("memory") != std::string::npos) continue;
    for (size_t at = line.find(inputs); at != std::string::npos; at = line.find(inputs)) line.replace(at, inputs.size(), "IN");
    findings.push_back("a line that does not name memory: " + line);
  }
  return findings;
}

// Failure points as ranges: "3-7, 12, 40-41".
std::string Ranges(const std::vector<std::int64_t>& numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size();) {
    size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    text += (text.empty() ? "" : ", ") + std::to_string(numbers[i]);
    if (j > i) text += "-" + std::to_string(numbers[j]);
    i = j + 1;
  }
  return text;
}

// The frames of a call stack below the shim's own, at most `depth` of them.
std::string CallerFrames(const std::string& stack, size_t depth) {
  std::string frames;
  size_t kept = 0;
  for (const std::string& frame : Lines(stack)) {
    if (frame.find("failing_malloc") != std::string::npos || kept == depth) continue;
    frames += "    " + frame + "\n";
    ++kept;
  }
  return frames;
}

// A positive whole number from the environment, or `otherwise`.
std::int64_t Setting(const char* name, std::int64_t otherwise) {
  const char* text = std::getenv(name);
  return text ? std::max<std::int64_t>(1, std::atoll(text)) : otherwise;
}

// The seed of this run's starts: WALK_SEED, or drawn once per process.
std::uint32_t WalkSeed() {
  static const std::uint32_t seed = [] {
    if (const char* text = std::getenv("WALK_SEED")) return static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    return static_cast<std::uint32_t>(std::random_device()());
  }();
  return seed;
}

// Where a walk of the case `index` (a command in one way) starts within the
// stride: drawn from the seed, so that each run meets other points and the
// same seed walks the same ones.
std::int64_t OffsetInStride(std::size_t index, std::int64_t stride) {
  std::seed_seq mixed{WalkSeed(), static_cast<std::uint32_t>(index)};
  std::mt19937_64 engine(mixed);
  return static_cast<std::int64_t>(engine() % static_cast<std::uint64_t>(stride));
}

// The failure points of a walk over `count` allocations: all of them, or with
// WALK_STRIDE=N every N-th from the case's offset in the stride; WALK_FROM=K
// starts the walk at allocation K (to walk again where a walk found
// something).
std::vector<std::int64_t> FailurePoints(std::int64_t count, std::size_t index) {
  const std::int64_t stride = Setting("WALK_STRIDE", 1);
  std::vector<std::int64_t> numbers;
  for (std::int64_t number = Setting("WALK_FROM", 1) + OffsetInStride(index, stride); number <= count;
       number += stride) {
    numbers.push_back(number);
  }
  return numbers;
}

// The case's place among all: each command in each way.
std::size_t IndexOf(const WalkedCommand& command, Heap heap) {
  const auto found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                  [&](const WalkedCommand& c) { return c.name == command.name; });
  return static_cast<std::size_t>(found - std::begin(kCommands)) * 2 + (heap == Heap::kStaysExhausted ? 1 : 0);
}

const char* Describe(Heap heap) { return heap == Heap::kOneFails ? "one failing" : "heap exhausted from it on"; }

class AllocationWalkTest : public ::testing::TestWithParam<WalkedCommand> {
 protected:
  // The sample scenes the commands read, made once by unfailed runs.
  static void SetUpTestSuite() {
    dir_ = new TempDir;
    const fs::path inputs = dir_->path() / "in";
    fs::create_directories(inputs);
    for (const char* sample : {"grid", "sound", "paths"}) {
      const std::string made = std::string(VANTREL_HOST_PROGRAM) + " sample " + sample + " " +
                               (inputs / (std::string(sample) + ".scene")).string();
      ASSERT_EQ(std::system(made.c_str()), 0) << made;
    }
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // Walks the command's failure points with the heap failing as `heap` says.
  static void Walk(const WalkedCommand& command, Heap heap);

  static TempDir* dir_;
};

TempDir* AllocationWalkTest::dir_ = nullptr;

void AllocationWalkTest::Walk(const WalkedCommand& command, Heap heap) {
  const fs::path inputs = dir_->path() / "in";
  Walker walker(command, heap, dir_->path() / command.name, inputs);

  std::int64_t count = 0;
  const Outcome reference = walker.RunOnce(0, true, &count, nullptr);
  ASSERT_EQ(reference.signal, 0);
  ASSERT_EQ(reference.status, 0) << reference.err;
  ASSERT_EQ(reference.err, "");
  ASSERT_GT(count, 0) << "the shim counted no allocation: is it preloaded?";
  if (heap == Heap::kStaysExhausted) {
    // With no allocation to be had the command cannot do its work.
    const Outcome starved = walker.RunOnce(1, false, nullptr, nullptr);
    ASSERT_NE(starved.status, 0) << "a run with every allocation failing succeeded: is the heap kept exhausted?";
  }
  Folder seeded;
  for (const std::string& output : command.outputs) seeded[output] = kOldContent;

  // Each finding, with the failure points that met it.
  std::map<std::string, std::vector<std::int64_t>> findings;
  const auto started = std::chrono::steady_clock::now();
  const std::vector<std::int64_t> numbers = FailurePoints(count, IndexOf(command, heap));
  walker.RunAll(numbers, [&](std::int64_t number, const Outcome& run) {
    for (const std::string& finding : Judge(run, reference, seeded, inputs.string())) findings[finding].push_back(number);
  });
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%s (%s): %zu of %lld allocations walked from %lld (WALK_SEED=%u) in %.0f s, %zu runs at a time\n",
              command.name.c_str(), Describe(heap), numbers.size(), static_cast<long long>(count),
              static_cast<long long>(numbers.empty() ? 0 : numbers.front()), WalkSeed(), seconds,
              walker.Processes());

  for (auto& [finding, failed] : findings) {
    std::sort(failed.begin(), failed.end());
    std::string stack;
    walker.RunOnce(failed.front(), false, nullptr, &stack);
    ADD_FAILURE() << command.name << " (" << Describe(heap) << ", WALK_SEED=" << WalkSeed() << "): " << finding
                  << "\n  at " << failed.size() << " of " << numbers.size() << " failure points: " << Ranges(failed)
                  << "\n  allocation " << failed.front()
                  << " was asked for at:\n"
                  << CallerFrames(stack, 14);
  }
}

TEST_P(AllocationWalkTest, EveryFailingAllocationEndsCleanly) { Walk(GetParam(), Heap::kOneFails); }

TEST_P(AllocationWalkTest, EveryExhaustionOfTheHeapEndsCleanly) { Walk(GetParam(), Heap::kStaysExhausted); }

INSTANTIATE_TEST_SUITE_P(Commands, AllocationWalkTest, ::testing::ValuesIn(kCommands), ParamName());

}  // namespace
