// Runs the built host program and collects what it printed.
#pragma once

#include <sys/wait.h>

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
