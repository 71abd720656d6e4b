// The host program run in a process of its own, for benchmarks of what one
// command of it costs as a whole: its peak resident memory and the processor
// time it took, user and system together.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace host_process {

inline const std::string& HostProgram() {
  static const std::string host = std::string(VANTREL_RES_PARENT) + "/vantrel-host";
  return host;
}

struct Run {
  bool ran = false;         // false when the program could not be started or waited for
  int exit_status = -1;     // -1 unless it exited
  long long peak_rss_bytes = 0;
  double cpu_seconds = 0;
};

inline double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); }

// Runs the host program with `args` and waits for it; what it prints goes to
// the file `output` when one is named (a benchmark's own report stays clean).
inline Run RunHost(const std::vector<std::string>& args, const std::string& output = std::string()) {
  std::vector<char*> argv{const_cast<char*>(HostProgram().c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  Run run;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return run;
  pid_t child = 0;
  const bool started =
      (output.empty() ||
       posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600) ==
           0) &&
      posix_spawn(&child, HostProgram().c_str(), &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return run;
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child) return run;
  run.ran = true;
  run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peak_rss_bytes = static_cast<long long>(usage.ru_maxrss) * 1024;
  run.cpu_seconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  return run;
}

}  // namespace host_process
