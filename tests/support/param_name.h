// Names parameterised test cases after the `name` field of their parameter.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct ParamName {
  template <class P>
  std::string operator()(const ::testing::TestParamInfo<P>& info) const {
    return info.param.name;
  }
};

// Prints a case by its name in failure messages rather than as bytes. A test
// file brings it beside its case structs (`using param_print::PrintTo;` in
// the structs' namespace), where the printer finds it.
namespace param_print {
template <class P>
  requires requires(const P& p) { std::string(p.name); }
void PrintTo(const P& p, std::ostream* os) {
  *os << p.name;
}
}  // namespace param_print
