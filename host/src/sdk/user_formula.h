// The small formula language of user curves (SplineData::MakeUserSpline):
// decimal numbers, the variable x, the constant pi, sin and cos of a
// parenthesised argument, + - * / with the usual precedence, unary signs and
// parentheses; blanks anywhere between them.
#pragma once

#include <optional>
#include <string_view>

#include "hostsdk/hs_types.h"

namespace hostimpl {

// The formula's value at x; nothing when it does not parse (an unknown word,
// a missing operand or parenthesis, trailing text, parentheses nested deeper
// than a formula needs) or its value is not a finite number.
std::optional<Real> EvaluateUserFormula(std::string_view formula, Real x);

}  // namespace hostimpl
