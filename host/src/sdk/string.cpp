#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "hostsdk/hs_string.h"

#include <cstring>
#include <new>
#include <stdexcept>

#include "os_table.h"

namespace {
// The characters a string holds in place, without memory of its own.
const std::size_t kInPlaceLength = std::string().capacity();

// TRUE when the host refuses the memory a string of `length` characters
// needs: the host's allocation failures reach strings as they reach the
// function table's allocator.
bool StorageRefused(std::size_t length) {
  return length > kInPlaceLength && hostimpl::RefuseValueStorage(length + 1, "a string");
}

// Runs a change of a string's characters; FALSE when the memory for it was
// not to be had (the change then had no effect).
template <typename Change>
bool Changed(std::size_t length_after, Change&& change) {
  if (StorageRefused(length_after)) return false;
  try {
    change();
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
}

// Clamps [start, start + count) to [0, len] and answers the clamped pair.
std::pair<size_t, size_t> ClampRange(LONG start, LONG count, size_t len) {
  LLONG s = start, e = static_cast<LLONG>(start) + count;
  if (s < 0) s = 0;
  if (e > static_cast<LLONG>(len)) e = static_cast<LLONG>(len);
  if (e <= s) return {0, 0};
  return {static_cast<size_t>(s), static_cast<size_t>(e - s)};
}
}  // namespace

String::String(const char* s) {
  const char* text = s ? s : "";
  const std::size_t length = std::strlen(text);
  Changed(length, [&] { s_.assign(text, length); });
}

String::String(std::string s) : s_(std::move(s)) {}

String::String(LONG count, char fill) {
  const std::size_t length = count > 0 ? static_cast<std::size_t>(count) : 0;
  Changed(length, [&] { s_.assign(length, fill); });
}

String::String(const String& o) { Changed(o.s_.size(), [&] { s_ = o.s_; }); }

String::String(String&& o) noexcept : s_(std::move(o.s_)) {}

String& String::operator=(const String& o) {
  if (this != &o) Changed(o.s_.size(), [&] { s_ = o.s_; });
  return *this;
}

String& String::operator=(String&& o) noexcept {
  s_ = std::move(o.s_);
  return *this;
}

String::~String() = default;

String String::operator+(const String& o) const {
  String sum;
  Changed(s_.size() + o.s_.size(), [&] {
    sum.s_.reserve(s_.size() + o.s_.size());
    sum.s_.append(s_).append(o.s_);
  });
  return sum;
}

String& String::operator+=(const String& o) {
  Changed(s_.size() + o.s_.size(), [&] {
    std::string joined;
    joined.reserve(s_.size() + o.s_.size());
    joined.append(s_).append(o.s_);
    s_ = std::move(joined);
  });
  return *this;
}

String String::SubStr(LONG start, LONG count) const {
  auto [s, n] = ClampRange(start, count, s_.size());
  return n == 0 ? String() : String(s_.substr(s, n));
}

void String::Delete(LONG pos, LONG count) {
  auto [s, n] = ClampRange(pos, count, s_.size());
  if (n) s_.erase(s, n);
}

void String::Insert(LONG pos, const String& s) {
  size_t p = pos < 0 ? 0 : static_cast<size_t>(pos);
  if (p > s_.size()) p = s_.size();
  s_.insert(p, s.s_);
}

Bool String::FindFirst(const String& needle, LONG* pos, LONG start) const {
  if (needle.s_.empty() || start >= GetLength()) return FALSE;
  size_t f = s_.find(needle.s_, start < 0 ? 0 : static_cast<size_t>(start));
  if (f == std::string::npos) return FALSE;
  if (pos) *pos = static_cast<LONG>(f);
  return TRUE;
}

Bool String::FindFirst(char c, LONG* pos, LONG start) const {
  return FindFirst(String(std::string(1, c)), pos, start);
}

Bool String::FindLast(const String& needle, LONG* pos, LONG start) const {
  if (needle.s_.empty() || s_.empty()) return FALSE;
  size_t from = (start < 0 || start >= GetLength()) ? std::string::npos : static_cast<size_t>(start);
  size_t f = s_.rfind(needle.s_, from);
  if (f == std::string::npos) return FALSE;
  if (pos) *pos = static_cast<LONG>(f);
  return TRUE;
}

void String::GetCString(char* buf, LONG max) const {
  if (!buf || max < 1) return;
  size_t n = std::min(s_.size(), static_cast<size_t>(max - 1));
  s_.copy(buf, n);
  buf[n] = 0;
}

LONG String::ToLong(Bool* err) const {
  LONG v = 0;
  const char* b = s_.data();
  const char* e = b + s_.size();
  while (b < e && *b == ' ') ++b;
  if (b < e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  const bool bad = (r.ec != std::errc()) || r.ptr != e;
  if (err) *err = bad ? TRUE : FALSE;
  return bad ? 0 : v;
}

Real String::ToReal(Bool* err) const {
  const char* b = s_.c_str();
  char* end = nullptr;
  Real v = std::strtod(b, &end);
  const bool bad = s_.empty() || end != b + s_.size() || !std::isfinite(v);
  if (err) *err = bad ? TRUE : FALSE;
  return bad ? 0.0 : v;
}

String LongToString(LONG v) { return String(std::to_string(v)); }
String LLongToString(LLONG v) { return String(std::to_string(v)); }

namespace {

// The widest integer part RealToString pads to.
constexpr LONG kMaxPaddedDigits = 30;

// Pads the integer digits of a number's text in front to `digits` digits.
std::string PadIntegerPart(std::string text, LONG digits, char fill) {
  if (digits <= 0) return text;
  const std::size_t sign = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
  std::size_t end = sign;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
  const std::size_t have = end - sign;
  const std::size_t want = static_cast<std::size_t>(std::min(digits, kMaxPaddedDigits));
  if (have >= want) return text;
  const std::string padding(want - have, fill);
  return fill == ' ' ? padding + text : text.insert(sign, padding);
}

std::string RealText(Real v, LONG digits_after, Bool exponent) {
  char buf[64];
  if (digits_after < 0 && !exponent) {
    // Shortest fixed-point text that reads back the same value; the widest
    // double needs a few hundred digits.
    char fixed[400];
    auto r = std::to_chars(fixed, fixed + sizeof fixed, v, std::chars_format::fixed);
    return std::string(fixed, r.ec == std::errc() ? r.ptr : fixed);
  }
  if (digits_after >= 0) {
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(std::min<LONG>(digits_after, 30)), v);
  } else {
    std::snprintf(buf, sizeof buf, "%.17g", v);
    // Shortest text that reads back the same value.
    for (int prec = 1; prec <= 17; ++prec) {
      char t[64];
      std::snprintf(t, sizeof t, "%.*g", prec, v);
      if (std::strtod(t, nullptr) == v) {
        std::snprintf(buf, sizeof buf, "%s", t);
        break;
      }
    }
  }
  return std::string(buf);
}

}  // namespace

String RealToString(Real v, LONG digits_before, LONG digits_after, Bool exponent, char fill) {
  return String(PadIntegerPart(RealText(v, digits_after, exponent), digits_before, fill));
}

// --- Filename ---

namespace {
LONG LastSeparator(const String& p) {
  LONG pos = -1;
  return p.FindLast("/", &pos) ? pos : -1;
}
}  // namespace

Filename Filename::GetFile() const {
  LONG sep = LastSeparator(path_);
  return sep < 0 ? *this : Filename(path_.SubStr(sep + 1, path_.GetLength()));
}

Filename Filename::GetDirectory() const {
  LONG sep = LastSeparator(path_);
  if (sep < 0) return Filename();
  if (sep == 0) return Filename("/");
  return Filename(path_.SubStr(0, sep));
}

String Filename::GetSuffix() const {
  String file = GetFile().GetString();
  LONG dot = -1;
  if (!file.FindLast(".", &dot) || dot == 0) return String();
  return file.SubStr(dot + 1, file.GetLength());
}

namespace {

// The path with its file name replaced by `named`, joined as operator+ joins
// a directory and a name.
std::string WithFileName(const std::string& path, const std::string& named) {
  const std::size_t sep = path.rfind('/');
  if (sep == std::string::npos) return named;
  const std::string dir = sep == 0 ? std::string("/") : path.substr(0, sep);
  if (named.empty()) return dir;
  return dir.back() == '/' || named.front() == '/' ? dir + named : dir + "/" + named;
}

// The file name of a path: what follows its last separator.
std::string FileNameOf(const std::string& path) {
  const std::size_t sep = path.rfind('/');
  return sep == std::string::npos ? path : path.substr(sep + 1);
}

// Makes `made` the name's path when the host gives the memory for all of it;
// otherwise the name stays as it was: a name made only in part would name
// another file (its directory or its suffix lost).
void TakeWholePath(Filename& name, const std::string& made) {
  const String path(made.c_str());
  if (static_cast<std::size_t>(path.GetLength()) == made.size()) name.SetString(path);
}

}  // namespace

void Filename::SetSuffix(const String& suffix) {
  try {
    const std::string file = FileNameOf(path_.str());
    const std::size_t dot = file.rfind('.');
    const std::string stem = dot != std::string::npos && dot > 0 ? file.substr(0, dot) : file;
    TakeWholePath(*this, WithFileName(path_.str(), suffix.Content() ? stem + "." + suffix.str() : stem));
  } catch (const std::bad_alloc&) {
    // No memory for the new name: it stays as it was.
  }
}

void Filename::ClearSuffixComplete() {
  try {
    const std::string file = FileNameOf(path_.str());
    std::size_t stem_end = 0;
    while (stem_end < file.size() && file[stem_end] == '.') ++stem_end;
    while (stem_end < file.size() && file[stem_end] != '.') ++stem_end;
    TakeWholePath(*this, WithFileName(path_.str(), file.substr(0, stem_end)));
  } catch (const std::bad_alloc&) {
    // No memory for the new name: it stays as it was.
  }
}

Bool Filename::CheckSuffix(const String& suffix) const {
  String a = GetSuffix(), b = suffix;
  if (a.GetLength() != b.GetLength()) return FALSE;
  for (LONG i = 0; i < a.GetLength(); ++i) {
    if (std::tolower(a[i]) != std::tolower(b[i])) return FALSE;
  }
  return TRUE;
}

Filename Filename::operator+(const Filename& o) const {
  if (!path_.Content()) return o;
  if (!o.path_.Content()) return *this;
  const bool left_sep = path_[path_.GetLength() - 1] == '/';
  const bool right_sep = o.path_[0] == '/';
  if (left_sep && right_sep) return Filename(path_ + o.path_.SubStr(1, o.path_.GetLength()));
  if (left_sep || right_sep) return Filename(path_ + o.path_);
  return Filename(path_ + "/" + o.path_);
}
