#include "quoted.h"

#include <cstdio>
#include <string_view>

namespace hostimpl {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xc0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of `text`, or 0
// when its first byte begins none (a stray continuation byte, a byte no
// character starts with, a character cut short or spelled overlong).
size_t Utf8Length(std::string_view text) {
  const auto at = [&](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0; };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  // The second byte's range rules out overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned char low = 0x80, high = 0xbf;
  size_t length = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < length; ++i) {
    if (!IsContinuation(at(i))) return 0;
  }
  return length;
}

// The code point of the well-formed UTF-8 character of `length` bytes at the
// start of `text`.
char32_t CodePoint(std::string_view text, size_t length) {
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  if (length == 1) return byte(0);
  char32_t code = byte(0) & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3f);
  return code;
}

// The C1 controls, and the characters Unicode gives its Bidi_Control
// property: the marks, embeddings, overrides and isolates that reorder the
// text around them, so that a name holding one could show a line other than
// the one printed.
bool IsControlCharacter(char32_t code) {
  return (code >= 0x80 && code <= 0x9f) || code == 0x061c || code == 0x200e || code == 0x200f ||
         (code >= 0x202a && code <= 0x202e) || (code >= 0x2066 && code <= 0x2069);
}

// The number of bytes at the start of `text` that must reach the terminal
// escaped, or 0 when its first character may be shown as it is. Escaped are
// the C0 controls and DEL; the C1 controls, as UTF-8 (U+0080..U+009F) and as
// bare bytes 0x80..0x9f outside any UTF-8 character (an 8-bit terminal takes
// 0x9b for the start of an escape sequence); the characters that change the
// direction text is shown in; and the backslash and double quote, which the
// quoting itself uses.
size_t EscapedLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x20 || lead == 0x7f || lead == '\\' || lead == '"') return 1;
  if (lead < 0x80) return 0;
  const size_t length = Utf8Length(text);
  if (length == 0) return lead <= 0x9f ? 1 : 0;
  return IsControlCharacter(CodePoint(text, length)) ? length : 0;
}

// The escape of one byte: a short form where C has one, \xHH otherwise.
void AppendEscaped(unsigned char c, std::string& out) {
  switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    case '\\': out += "\\\\"; return;
    case '"': out += "\\\""; return;
    default: {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      out += hex;
    }
  }
}

// The length of the character at the start of `text` as shown unescaped: a
// whole UTF-8 character, or one byte that is none.
size_t ShownLength(std::string_view text) {
  const size_t length = Utf8Length(text);
  return length == 0 ? 1 : length;
}

}  // namespace

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  std::string_view rest(text);
  while (!rest.empty()) {
    if (const size_t escaped = EscapedLength(rest); escaped) {
      for (size_t i = 0; i < escaped; ++i) AppendEscaped(static_cast<unsigned char>(rest[i]), out);
      rest.remove_prefix(escaped);
    } else {
      const size_t shown = ShownLength(rest);
      out.append(rest.substr(0, shown));
      rest.remove_prefix(shown);
    }
  }
  return out + "\"";
}

std::string QuotedFileName(const std::string& name) {
  for (std::string_view rest(name); !rest.empty();) {
    if (EscapedLength(rest)) return Quoted(name);
    rest.remove_prefix(ShownLength(rest));
  }
  return name;
}

}  // namespace hostimpl
