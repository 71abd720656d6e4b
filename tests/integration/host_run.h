// Runs the built host program and collects what it printed.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

struct HostRun {
  int status = -1;
  std::vector<std::string> out;  // stdout lines
  std::string err;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs the host program with `args`; its output goes through files in `dir`.
inline HostRun RunHost(const std::filesystem::path& dir, const std::string& args) {
  const std::string out = (dir / "stdout.txt").string();
  const std::string err = (dir / "stderr.txt").string();
  const std::string cmd = std::string(VANTREL_HOST_PROGRAM) + " " + args + " >" + out + " 2>" + err;
  HostRun run;
  const int raw = std::system(cmd.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(ReadText(out));
  for (std::string line; std::getline(lines, line);) run.out.push_back(line);
  run.err = ReadText(err);
  return run;
}

// How a run of the host program under an address-space limit ended.
struct LimitedHostRun : HostRun {
  int signal = 0;  // the signal that ended it; 0 when it exited (status)
};

// Runs the host program with the words of `args` (split at spaces, no
// quoting) and its address space limited to `bytes`; its output goes through
// files in `dir`. No shell stands between: the limit is the program's alone,
// and a signal that ends it is seen as such.
inline LimitedHostRun RunHostWithin(const std::filesystem::path& dir, const std::string& args, std::uint64_t bytes) {
  const std::string out = (dir / "limited_stdout.txt").string();
  const std::string err = (dir / "limited_stderr.txt").string();
  std::vector<std::string> words{VANTREL_HOST_PROGRAM};
  std::istringstream split(args);
  for (std::string word; split >> word;) words.push_back(word);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  LimitedHostRun run;
  const pid_t child = fork();
  if (child == 0) {
    // Only calls that are safe between fork and exec.
    const int out_fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err_fd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const rlimit limit{bytes, bytes};
    if (out_fd < 0 || err_fd < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
      _exit(120);
    }
    execv(argv[0], argv.data());
    _exit(121);
  }
  if (child < 0) return run;
  int raw = 0;
  if (waitpid(child, &raw, 0) != child) return run;
  run.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream lines(ReadText(out));
  for (std::string line; std::getline(lines, line);) run.out.push_back(line);
  run.err = ReadText(err);
  return run;
}

// `text` with every `what` in it replaced by `with`.
inline std::string ReplacedAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

// Writes the scene file NAME.scene of each named sample into `dir`; what
// failed, or "".
inline std::string MakeSampleScenes(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    const HostRun made = RunHost(dir, "sample " + name + " " + (dir / (name + ".scene")).string());
    if (made.status != 0) return "sample " + name + ": " + made.err;
  }
  return "";
}

// The names `sample --list` prints, the first word of each line; empty when
// the program fails.
inline std::vector<std::string> ListedSampleNames(const std::filesystem::path& dir) {
  const HostRun list = RunHost(dir, "sample --list");
  std::vector<std::string> names;
  if (list.status != 0) return names;
  for (const std::string& line : list.out) names.push_back(line.substr(0, line.find(' ')));
  return names;
}
