// A recursive-descent evaluator of the user-curve formulas.
#include "user_formula.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace hostimpl {
namespace {

// Deep enough for any formula a person writes; a bound keeps the recursion
// off the end of the stack whatever text arrives.
constexpr int kMaxNesting = 64;

// Parses and evaluates in one pass, with one method per precedence level: Sum handles + and -,
// Product handles * and /, Signed handles unary signs, and Primary handles numbers, words and
// parentheses. The only state is pos_, which moves forward through text_, so each parser is meant
// for one Whole call.
class FormulaParser {
 public:
  FormulaParser(std::string_view text, Real x) : text_(text), x_(x) {}

  // The formula must be a single Sum that uses all of the text apart from trailing blanks. For
  // example, "2 x" stops after 2 with pos_ at 'x' and gives nothing. "1/0" parses, but its
  // infinite result is refused here.
  std::optional<Real> Whole() {
    const std::optional<Real> value = Sum(0);
    SkipBlanks();
    if (!value || pos_ != text_.size() || !std::isfinite(*value)) return std::nullopt;
    return value;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
  }

  // Blanks are skipped before every token, so spaces and tabs may come before any symbol. The
  // position moves only on a match.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  // Only a prefix is matched, and substr stops at the end of the text. Any letters that follow are
  // left as trailing text, so "pix" takes pi and then fails in Whole.
  bool TakeWord(std::string_view word) {
    SkipBlanks();
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Folds to the left, so "5-2-1" is (5-2)-1 = 2. If an operand fails, value becomes nullopt,
  // which ends the loop and fails the whole parse.
  std::optional<Real> Sum(int depth) {
    std::optional<Real> value = Product(depth);
    while (value) {
      if (Take('+')) {
        const std::optional<Real> rhs = Product(depth);
        value = rhs ? std::optional<Real>(*value + *rhs) : std::nullopt;
      } else if (Take('-')) {
        const std::optional<Real> rhs = Product(depth);
        value = rhs ? std::optional<Real>(*value - *rhs) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }

  // Division by zero gives infinity or NaN here rather than failing, and Whole refuses that
  // result.
  std::optional<Real> Product(int depth) {
    std::optional<Real> value = Signed(depth);
    while (value) {
      if (Take('*')) {
        const std::optional<Real> rhs = Signed(depth);
        value = rhs ? std::optional<Real>(*value * *rhs) : std::nullopt;
      } else if (Take('/')) {
        const std::optional<Real> rhs = Signed(depth);
        value = rhs ? std::optional<Real>(*value / *rhs) : std::nullopt;
      } else {
        break;
      }
    }
    return value;
  }

  // Each stacked sign adds one level of depth, just as each parenthesis does. A run of more than
  // kMaxNesting signs therefore returns nothing instead of recursing further. Signs bind tighter
  // than * and /, so "-2*3" is (-2)*3.
  std::optional<Real> Signed(int depth) {
    if (depth > kMaxNesting) return std::nullopt;
    if (Take('-')) {
      const std::optional<Real> value = Signed(depth + 1);
      return value ? std::optional<Real>(-*value) : std::nullopt;
    }
    if (Take('+')) return Signed(depth + 1);
    return Primary(depth);
  }

  // Used both for grouping and for the argument of sin and cos. The inner Sum starts one level
  // deeper.
  std::optional<Real> Parenthesised(int depth) {
    if (depth > kMaxNesting || !Take('(')) return std::nullopt;
    const std::optional<Real> value = Sum(depth + 1);
    if (!value || !Take(')')) return std::nullopt;
    return value;
  }

  std::optional<Real> Primary(int depth) {
    SkipBlanks();
    // A leading '.' counts as the start of a number, as in ".25".
    if (pos_ < text_.size() && (IsDigit(text_[pos_]) || text_[pos_] == '.')) return Number();
    // sin and cos take only a parenthesised argument, so "sin 2" fails.
    if (TakeWord("sin")) return Apply(&Sin, depth);
    if (TakeWord("cos")) return Apply(&Cos, depth);
    if (TakeWord("pi")) return std::numbers::pi;
    if (TakeWord("x")) return x_;
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == '(') return Parenthesised(depth);
    return std::nullopt;
  }

  static Real Sin(Real v) { return std::sin(v); }
  static Real Cos(Real v) { return std::cos(v); }

  std::optional<Real> Apply(Real (*function)(Real), int depth) {
    const std::optional<Real> argument = Parenthesised(depth);
    return argument ? std::optional<Real>(function(*argument)) : std::nullopt;
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  // Digits with at most one decimal point, on either side of it ("5.", ".25").
  std::optional<Real> Number() {
    // Both sides of the point count toward digits, so a lone "." gives digits 0 and fails.
    const std::size_t start = pos_;
    std::size_t digits = 0;
    for (; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_) ++digits;
    if (pos_ < text_.size() && text_[pos_] == '.') {
      for (++pos_; pos_ < text_.size() && IsDigit(text_[pos_]); ++pos_) ++digits;
    }
    if (digits == 0) return std::nullopt;
    // The reader wants digits on both sides of a point; a leading zero, and
    // a zero after a final point, change no value.
    std::string number = "0";
    number.append(text_.substr(start, pos_ - start));
    if (number.back() == '.') number.push_back('0');
    Real value = 0;
    const char* end = number.data() + number.size();
    // The text handed to from_chars is rebuilt first: ".25" becomes "0.25" and "5." becomes
    // "05.0". The parse must use every character of it.
    const auto result = std::from_chars(number.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
    return value;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Real x_;
};

}  // namespace

// A fresh parser is built for every evaluation, so no position carries over between calls.
std::optional<Real> EvaluateUserFormula(std::string_view formula, Real x) { return FormulaParser(formula, x).Whole(); }

}  // namespace hostimpl
