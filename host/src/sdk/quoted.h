// Text from documents made safe to print on one line, for the host's own
// messages and, through the controls, the host program's (hostctl/quoted.h).
#pragma once

#include <string>

namespace hostimpl {

std::string Quoted(const std::string& text);
std::string QuotedFileName(const std::string& name);

}  // namespace hostimpl
