// Text from documents (object names) made safe to print on one line.
#pragma once

#include <string>

namespace hostctl {

// `text` in double quotes, with backslash escapes for \n, \r, \t, backslash
// and the double quote, and \xNN for every other control byte: whatever the
// text holds, the result is one line that cannot be mistaken for another.
std::string Quoted(const std::string& text);

}  // namespace hostctl
