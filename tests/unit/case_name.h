// Names parameterised test cases after the `name` field of their case record.
#pragma once

#include <string>

struct CaseName {
  template <typename Info>
  std::string operator()(const Info& p) const {
    return p.param.name;
  }
};
