// Saves and signals: a save under way when the process is told to end
// removes its temporary first, and the file-size limit's signal is held back
// only from the thread that writes, while it writes, whatever saves overlap.
#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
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

  TempDir dir_;
  hostctl::FileGuard files_;
};

// --- A process told to end ---

struct EndingSignal {
  const char* name;
  int signal;
};
void PrintTo(const EndingSignal& s, std::ostream* os) { *os << s.name; }

class EndedSaveTest : public SaveSignalsTest, public ::testing::WithParamInterface<EndingSignal> {};

// The signal ends the process as the system does, and the file it was saving
// stays as it was with no temporary beside it: for a file written piece by
// piece and left open, and for a temporary made by the steps of a streamed
// export.
TEST_P(EndedSaveTest, RemovesTheTemporaryAndEndsByTheSignal) {
  EXPECT_EXIT(
      {
        std::signal(GetParam().signal, SIG_DFL);
        if (!OpenWithBytes("old")) std::_Exit(3);
        host_files::ReplaceFailure failure;
        std::string temporary;
        if (host_files::CreateTemporaryBeside(Path("other"), &temporary, failure) < 0) std::_Exit(4);
        std::raise(GetParam().signal);
        std::_Exit(5);
      },
      ::testing::KilledBySignal(GetParam().signal), "");
  EXPECT_EQ(ReadFileBytes(Path("old")), kOldContent);
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"old"}) << "a temporary left";
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedSaveTest,
                         ::testing::Values(EndingSignal{"Terminate", SIGTERM}, EndingSignal{"Interrupt", SIGINT},
                                           EndingSignal{"HangUp", SIGHUP}),
                         ParamName());

// A program's own handler of such a signal stays its own.
TEST_F(SaveSignalsTest, AProgramsOwnHandlerOfAnEndingSignalStays) {
  EXPECT_EXIT(
      {
        struct sigaction own {};
        own.sa_handler = [](int) {};
        sigemptyset(&own.sa_mask);
        sigaction(SIGTERM, &own, nullptr);
        BaseFile* file = OpenWithBytes("old");
        if (!file) std::_Exit(3);
        struct sigaction now {};
        sigaction(SIGTERM, nullptr, &now);
        std::_Exit(now.sa_handler == own.sa_handler ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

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

// Two saves under way, one of them ends, the other writes past the limit: it
// fails with its reason, and nothing of the process's signal setting
// changed, neither while the saves are under way nor after them.
TEST_F(SaveSignalsTest, OverlappingSavesChangeNoSignalSetting) {
  EXPECT_EXIT(
      {
        std::signal(SIGXFSZ, SIG_DFL);
        const SignalState before = FileSizeSignalNow();
        BaseFile* first = OpenWithBytes("first");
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

}  // namespace
