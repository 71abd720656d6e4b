// Saves and signals: a save under way when a signal ends the process removes
// its temporary first, while a program's own handler and a signal it ignores
// stay its own; the file-size limit's signal is held back only from the
// thread that writes, while it writes, whatever saves overlap.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "file_replace.h"
#include "hostctl/files.h"
#include "support/file_bytes.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {


const char kOldContent[] = "what was there before, which must survive";

class SaveSignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    std::ofstream(Path("old"), std::ios::binary) << kOldContent;
  }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }
  // A BaseFile open on `name`, with some bytes written; null when it cannot be.
  BaseFile* OpenWithBytes(const std::string& name) const {
    BaseFile* file = BaseFile::Alloc();
    if (!file || !file->Open(Filename(String(Path(name))), BASEFILE_OPEN_WRITE)) return nullptr;
    for (int i = 0; i < 5000; ++i) file->WriteLong(i);
    return file;
  }
  // Two saves under way: the old file written piece by piece and left open,
  // and a temporary made by the steps of a streamed export beside "other".
  // False when either cannot be made.
  bool StartSaves() const {
    if (!OpenWithBytes("old")) return false;
    host_files::ReplaceFailure failure;
    std::string temporary;
    return host_files::CreateTemporaryBeside(Path("other"), &temporary, failure) >= 0;
  }

  TempDir dir_;
  hostctl::FileGuard files_;
};

// --- A process told to end ---

struct EndingSignal {
  const char* name;
  int signal;
};
void PrintTo(const EndingSignal& s, std::ostream* os) { *os << s.name; }

// Every signal whose system action ends the process, with a core file or
// without (signal(7)); SIGKILL and SIGSTOP, which no handler takes, aside.
const EndingSignal kEndingSignals[] = {
    {"Terminate", SIGTERM}, {"Interrupt", SIGINT}, {"HangUp", SIGHUP}, {"BrokenPipe", SIGPIPE},
    {"Quit", SIGQUIT}, {"Alarm", SIGALRM}, {"User1", SIGUSR1}, {"User2", SIGUSR2},
    {"CpuTime", SIGXCPU}, {"VirtualTimer", SIGVTALRM}, {"FileSize", SIGXFSZ}, {"ProfilingTimer", SIGPROF},
    {"Poll", SIGPOLL}, {"Power", SIGPWR}, {"StackFault", SIGSTKFLT}, {"Abort", SIGABRT},
    {"BusError", SIGBUS}, {"FloatingPoint", SIGFPE}, {"IllegalInstruction", SIGILL}, {"SegmentFault", SIGSEGV},
    {"BadSystemCall", SIGSYS}, {"Trap", SIGTRAP}, {"FirstRealTime", SIGRTMIN}, {"LastRealTime", SIGRTMAX},
};

class EndedSaveTest : public SaveSignalsTest, public ::testing::WithParamInterface<EndingSignal> {};

// The signal ends the process as the system does, and the file it was saving
// stays as it was with no temporary beside it. A process that ends with a
// core file writes none here.
TEST_P(EndedSaveTest, RemovesTheTemporaryAndEndsByTheSignal) {
  EXPECT_EXIT(
      {
        prctl(PR_SET_DUMPABLE, 0);
        std::signal(GetParam().signal, SIG_DFL);
        if (!StartSaves()) std::_Exit(3);
        std::raise(GetParam().signal);
        std::_Exit(5);
      },
      ::testing::KilledBySignal(GetParam().signal), "");
  EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old"}) << "a temporary left";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedSaveTest, ::testing::ValuesIn(kEndingSignals), ParamName());

// A child the process forks shares its table of temporaries, not its saves:
// the signal that ends the child leaves the parent's temporary, and the
// parent's save goes on to replace the file.
TEST_F(SaveSignalsTest, AChildEndedBySignalLeavesItsParentsSave) {
  BaseFile* file = OpenWithBytes("old");
  ASSERT_NE(file, nullptr);
  const std::vector<std::string> under_way = dir_.Names();
  ASSERT_EQ(under_way.size(), 2u) << "no temporary beside the file";
  EXPECT_EXIT(
      {
        std::signal(SIGTERM, SIG_DFL);
        if (!StartSaves()) std::_Exit(3);
        std::raise(SIGTERM);
        std::_Exit(5);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  EXPECT_EQ(dir_.Names(), under_way);
  EXPECT_TRUE(file->Close());
  BaseFile::Free(file);
  EXPECT_NE(ReadFileBytes(Path("old")), kOldContent);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old"});
}

// What a program set for an ending signal before a save.
enum class Disposition { kOwnHandler, kIgnored };
void PrintTo(Disposition d, std::ostream* os) { *os << (d == Disposition::kOwnHandler ? "own handler" : "ignored"); }

volatile std::sig_atomic_t g_handled = 0;
void OwnHandler(int signal) { g_handled = signal; }

class KeptSignalTest : public SaveSignalsTest,
                       public ::testing::WithParamInterface<std::tuple<EndingSignal, Disposition>> {
 protected:
  int Signal() const { return std::get<0>(GetParam()).signal; }
  void (*Handler() const)(int) { return std::get<1>(GetParam()) == Disposition::kOwnHandler ? &OwnHandler : SIG_IGN; }
};

// A program's own handler, and a signal it ignores (as under nohup), stay
// its own while saves are under way: the signal is handled or ignored as the
// program chose, and the process goes on.
TEST_P(KeptSignalTest, StaysAsTheProgramSetIt) {
  EXPECT_EXIT(
      {
        prctl(PR_SET_DUMPABLE, 0);
        struct sigaction own {};
        own.sa_handler = Handler();
        sigemptyset(&own.sa_mask);
        if (sigaction(Signal(), &own, nullptr) != 0) std::_Exit(2);
        if (!StartSaves()) std::_Exit(3);
        struct sigaction now {};
        sigaction(Signal(), nullptr, &now);
        if (now.sa_handler != own.sa_handler) std::_Exit(4);
        std::raise(Signal());
        const bool as_chosen = own.sa_handler == SIG_IGN ? g_handled == 0 : g_handled == Signal();
        std::_Exit(as_chosen ? 0 : 6);
      },
      ::testing::ExitedWithCode(0), "");
}

std::string KeptSignalName(const ::testing::TestParamInfo<std::tuple<EndingSignal, Disposition>>& info) {
  const bool own = std::get<1>(info.param) == Disposition::kOwnHandler;
  return std::string(std::get<0>(info.param).name) + (own ? "OwnHandler" : "Ignored");
}

INSTANTIATE_TEST_SUITE_P(Signals, KeptSignalTest,
                         ::testing::Combine(::testing::ValuesIn(kEndingSignals),
                                            ::testing::Values(Disposition::kOwnHandler, Disposition::kIgnored)),
                         KeptSignalName);

// --- The file-size limit's signal ---

struct SignalState {
  void (*handler)(int) = nullptr;
  bool blocked = false;
  bool operator==(const SignalState&) const = default;
};

SignalState FileSizeSignalNow() {
  struct sigaction action {};
  sigaction(SIGXFSZ, nullptr, &action);
  sigset_t mask;
  pthread_sigmask(SIG_BLOCK, nullptr, &mask);
  return {action.sa_handler, sigismember(&mask, SIGXFSZ) == 1};
}

void CountFileSizeSignal(int) {}

// A save of a few bytes over `path` in one step; false when it failed.
bool ReplaceWithNewBytes(const std::string& path) {
  const std::uint8_t bytes[] = {1, 2, 3, 4};
  host_files::ReplaceFailure failure;
  return host_files::ReplaceFileContent(path, bytes, failure);
}

// Two saves under way, one of them ends, the other writes past the limit: it
// fails with its reason, and nothing of the process's signal setting changed
// from the first temporary on (which sets the handler that removes the
// temporaries of a process the signal ends), neither while the saves are
// under way nor after them.
TEST_F(SaveSignalsTest, OverlappingSavesChangeNoSignalSetting) {
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        BaseFile* first = OpenWithBytes("first");
        const SignalState before = FileSizeSignalNow();
        BaseFile* second = OpenWithBytes("second");
        if (!first || !second) std::_Exit(3);
        if (!(FileSizeSignalNow() == before)) std::_Exit(4);
        if (!first->Close()) std::_Exit(5);
        BaseFile::Free(first);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit unlimited = limit;
        limit.rlim_cur = 1000;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) std::_Exit(6);
        const bool closed = second->Close();
        setrlimit(RLIMIT_FSIZE, &unlimited);
        const std::string reason = hostctl::SaveFailureOf(*second);
        BaseFile::Free(second);
        if (closed) std::_Exit(7);
        std::fprintf(stderr, "[%s]\n", reason.c_str());
        std::_Exit(FileSizeSignalNow() == before ? 0 : 8);
      },
      ::testing::ExitedWithCode(0), "\\[" + std::string(std::strerror(EFBIG)) + "\\]");
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{"first", "old"})) << "a temporary left";
}

// A handler the program installs while a save is under way is its own
// afterwards; a save holds the signal back only from its own thread.
TEST_F(SaveSignalsTest, AHandlerInstalledDuringASaveStays) {
  BaseFile* file = OpenWithBytes("new");
  ASSERT_NE(file, nullptr);
  struct sigaction before {};
  struct sigaction own {};
  own.sa_handler = &CountFileSizeSignal;
  sigemptyset(&own.sa_mask);
  ASSERT_EQ(sigaction(SIGXFSZ, &own, &before), 0);
  EXPECT_TRUE(file->Close());
  BaseFile::Free(file);
  EXPECT_EQ(FileSizeSignalNow().handler, &CountFileSizeSignal);
  sigaction(SIGXFSZ, &before, nullptr);
}

// A file-size signal already pending for the thread when a save starts is
// its own: still pending after the save, not taken for one of the save's.
TEST_F(SaveSignalsTest, ASignalPendingBeforeASaveStaysPending) {
  EXPECT_EXIT(
      {
        sigset_t file_size;
        sigemptyset(&file_size);
        sigaddset(&file_size, SIGXFSZ);
        if (pthread_sigmask(SIG_BLOCK, &file_size, nullptr) != 0 || std::raise(SIGXFSZ) != 0) std::_Exit(2);
        if (!ReplaceWithNewBytes(Path("old"))) std::_Exit(3);
        sigset_t pending;
        sigpending(&pending);
        std::_Exit(sigismember(&pending, SIGXFSZ) == 1 ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

// The host's writes pass through here, so that a test can act while a save's
// bytes are being written: the only time a save holds anything of the
// file-size signal back. The next write after DuringNextWrite runs `act`
// first, once.
std::atomic<void (*)()> g_during_next_write{nullptr};
void DuringNextWrite(void (*act)()) { g_during_next_write.store(act); }

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t size) {
  if (void (*act)() = g_during_next_write.exchange(nullptr)) act();
  return syscall(SYS_write, fd, bytes, size);
}

namespace {

struct sigaction OwnFileSizeAction() {
  struct sigaction own {};
  own.sa_handler = &CountFileSizeSignal;
  sigemptyset(&own.sa_mask);
  return own;
}

// A handler another thread installs while a save writes is the program's
// own afterwards.
TEST_F(SaveSignalsTest, AHandlerAnotherThreadInstallsWhileASaveWritesStays) {
  EXPECT_EXIT(
      {
        DuringNextWrite([] {
          std::thread([] {
            const struct sigaction own = OwnFileSizeAction();
            sigaction(SIGXFSZ, &own, nullptr);
          }).join();
        });
        if (!ReplaceWithNewBytes(Path("old"))) std::_Exit(3);
        if (g_during_next_write.load() != nullptr) std::_Exit(4);  // the save wrote nothing
        std::_Exit(FileSizeSignalNow().handler == &CountFileSizeSignal ? 0 : 5);
      },
      ::testing::ExitedWithCode(0), "");
}

// A file-size signal someone sends the process while a save writes is no
// signal of the save's: it ends the process as the system's action does, and
// the save's temporary goes first.
TEST_F(SaveSignalsTest, ASignalSentWhileASaveWritesEndsTheProcess) {
  EXPECT_EXIT(
      {
        prctl(PR_SET_DUMPABLE, 0);
        std::signal(SIGXFSZ, SIG_DFL);
        DuringNextWrite([] { kill(getpid(), SIGXFSZ); });
        ReplaceWithNewBytes(Path("old"));
        std::_Exit(3);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old"}) << "a temporary left";
}

}  // namespace
