// The host control that quotes text from documents for printing.
#include "hostctl/quoted.h"

#include "quoted.h"

namespace hostctl {

std::string Quoted(const std::string& text) { return hostimpl::Quoted(text); }
std::string QuotedFileName(const std::string& name) { return hostimpl::QuotedFileName(name); }

}  // namespace hostctl
