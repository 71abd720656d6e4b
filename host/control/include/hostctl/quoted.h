// Text from documents (object names) and file names made safe to print on
// one line.
#pragma once

#include <string>

namespace hostctl {

// `text` in double quotes, with backslash escapes for \n, \r, \t, backslash
// and the double quote, and \xNN for every other control byte: whatever the
// text holds, the result is one line that cannot be mistaken for another.
std::string Quoted(const std::string& text);

// A file name as the host's messages show it: as it is when it holds no
// control byte, backslash or double quote (the common name stays readable,
// and scripts that look for it find it), otherwise Quoted. Either way the
// name cannot split its line, reach the terminal as an escape sequence or be
// taken for another name.
std::string QuotedFileName(const std::string& name);

}  // namespace hostctl
