// Prints a parameterised case by its name in failure messages rather than as
// bytes. A test file brings it beside its case structs (`using
// param_print::PrintTo;` in the structs' namespace), where the printer finds it.
#pragma once

#include <ostream>
#include <string>

namespace param_print {

template <class P>
  requires requires(const P& p) { std::string(p.name); }
void PrintTo(const P& p, std::ostream* os) {
  *os << p.name;
}

}  // namespace param_print
