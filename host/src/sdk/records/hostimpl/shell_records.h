// What modules asked the host to open and the languages it offers, as the SDK
// library records them for the host controls (hostctl/shell.h).
#pragma once

#include <string>

namespace hostimpl {

enum class ShellRequestKind { open_html, execute_file, load_file };

struct ShellRequest {
  ShellRequestKind kind;
  std::string target;  // the address or the file's path as given
};

struct HostLanguage {
  std::string extension;
  std::string name;
  bool is_default = false;
};

}  // namespace hostimpl
