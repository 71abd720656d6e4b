// What modules asked the host to open, and the languages the host offers.
#pragma once

#include <string>
#include <vector>

namespace hostctl {

enum class ShellRequestKind { open_html, execute_file, load_file };

struct ShellRequest {
  ShellRequestKind kind;
  std::string target;  // the address or the file's path as given
};
// Every request since the last ClearShellRequests, in order.
std::vector<ShellRequest> ShellRequests();
void ClearShellRequests();

struct HostLanguage {
  std::string extension;
  std::string name;
  bool is_default = false;
};
// The languages GeGetLanguage answers, in order; by default one, English.
void SetLanguages(std::vector<HostLanguage> languages);

}  // namespace hostctl
