// Text from documents (object names) and file names made safe to print on
// one line.
#pragma once

#include <string>

namespace hostctl {

// `text` in double quotes, with backslash escapes for \n, \r, \t, backslash
// and the double quote, and \xNN for every byte of every other control
// character: the C0 controls, DEL, and the C1 controls, both as UTF-8
// (U+0080..U+009F, two escapes each) and as single bytes 0x80..0x9f that are
// part of no UTF-8 character, which an 8-bit terminal takes as controls
// (0x9b starts an escape sequence); and the characters that change the
// direction text is shown in (U+061C, U+200E, U+200F, U+202A..U+202E,
// U+2066..U+2069), with which a name could show its line reordered. Other
// text, UTF-8 or not, stays as it is.
// Whatever the text holds, the result is one line that cannot be mistaken
// for another.
std::string Quoted(const std::string& text);

// A file name as the host's messages show it: as it is when it holds no
// control character, backslash or double quote (the common name stays readable,
// and scripts that look for it find it), otherwise Quoted. Either way the
// name cannot split its line, reach the terminal as an escape sequence or be
// taken for another name.
std::string QuotedFileName(const std::string& name);

}  // namespace hostctl
