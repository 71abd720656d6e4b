// Host strings and file names.
//
// String is a value type of characters (UTF-8 bytes in this host). Positions
// and lengths are LONG. Out-of-range requests never fail: SubStr past the end
// is empty, a negative start is clamped to 0.
#pragma once

#include <string>
#include <string_view>

#include "hostsdk/hs_types.h"

// Every member that may take memory is out of line: the host allocates it, so
// the host's allocation failures reach it. When the host refuses the memory,
// a string being made is empty and a string being changed stays as it was;
// nothing throws or aborts.
class String {
 public:
  String() = default;
  String(const char* s);  // NOLINT(google-explicit-constructor)
  explicit String(std::string s);
  String(LONG count, char fill);
  String(const String& o);
  String(String&& o) noexcept;
  String& operator=(const String& o);
  String& operator=(String&& o) noexcept;
  ~String();

  LONG GetLength() const { return static_cast<LONG>(s_.size()); }
  bool Content() const { return !s_.empty(); }

  // Character at pos, or 0 outside the string.
  UWORD operator[](LONG pos) const {
    return (pos < 0 || pos >= GetLength()) ? 0 : static_cast<UCHAR>(s_[static_cast<size_t>(pos)]);
  }

  String SubStr(LONG start, LONG count) const;
  String Left(LONG count) const { return SubStr(0, count); }
  String Right(LONG count) const { return SubStr(GetLength() - count, count); }
  // Removes count characters from pos (clamped to the string).
  void Delete(LONG pos, LONG count);
  void Insert(LONG pos, const String& s);

  // Searches forward from start; an empty needle is never found.
  Bool FindFirst(const String& needle, LONG* pos, LONG start = 0) const;
  Bool FindFirst(char c, LONG* pos, LONG start = 0) const;
  // Searches backward from start (-1: from the end).
  Bool FindLast(const String& needle, LONG* pos, LONG start = -1) const;

  // Writes at most max-1 bytes and a terminating zero; max < 1 writes nothing.
  void GetCString(char* buf, LONG max) const;
  const std::string& str() const { return s_; }
  const char* c_str() const { return s_.c_str(); }

  // Decimal reading; err set when the text is not a number.
  LONG ToLong(Bool* err = nullptr) const;
  Real ToReal(Bool* err = nullptr) const;

  // Empty when the host refuses the memory of the result.
  String operator+(const String& o) const;
  // Unchanged when the host refuses the memory.
  String& operator+=(const String& o);
  bool operator==(const String& o) const { return s_ == o.s_; }
  bool operator!=(const String& o) const { return s_ != o.s_; }
  bool operator<(const String& o) const { return s_ < o.s_; }

 private:
  std::string s_;
};

String LongToString(LONG v);
String LLongToString(LLONG v);
// Decimal text; digits_after < 0 means the shortest text that reads back the
// same. With `exponent` FALSE the text is never written with an exponent,
// however large or small the value. digits_before > 0 pads the integer part
// in front to that many digits (at most 30) with `fill`; blanks stand before
// a minus sign, any other fill after it ("-005.00"). Longer integer parts
// are never cut.
String RealToString(Real v, LONG digits_before = -1, LONG digits_after = -1, Bool exponent = TRUE,
                    char fill = ' ');

// A path made of components joined by '/'. A leading '/' marks an absolute path.
class Filename {
 public:
  Filename() = default;
  Filename(const String& s) : path_(s) {}  // NOLINT(google-explicit-constructor)
  Filename(const char* s) : path_(s) {}    // NOLINT(google-explicit-constructor)

  const String& GetString() const { return path_; }
  void SetString(const String& s) { path_ = s; }
  bool Content() const { return path_.Content(); }

  // Last component.
  Filename GetFile() const;
  // Everything before the last component.
  Filename GetDirectory() const;
  // Suffix without the dot, or empty.
  String GetSuffix() const;
  // Replaces or adds the suffix of the last component.
  void SetSuffix(const String& suffix);
  // Removes every suffix of the last component ("take.mp3.aif" becomes
  // "take"); dots that begin the name are no suffix.
  void ClearSuffixComplete();
  Bool CheckSuffix(const String& suffix) const;

  // Lets the user choose a file, starting from this name: type 0 any file,
  // flags 0 to load, 1 to save, title shown above. TRUE and this name set to
  // the chosen file, or FALSE (name unchanged) when the user cancels. The
  // headless host answers from what a test scripted (hostctl/questions.h).
  Bool FileSelect(LONG type, LONG flags, const String& title);

  // Joins with one separator between the parts.
  Filename operator+(const Filename& o) const;
  Filename& operator+=(const Filename& o) { return *this = *this + o; }
  bool operator==(const Filename& o) const { return path_ == o.path_; }
  bool operator!=(const Filename& o) const { return path_ != o.path_; }

 private:
  String path_;
};
