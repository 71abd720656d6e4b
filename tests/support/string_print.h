// Prints the host's String in failure messages as its quoted text rather than
// as the bytes of the object. It stands in String's own (the global)
// namespace, where the printer looks for it; a test file that compares
// Strings includes this header.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "hostsdk/hs_string.h"

inline void PrintTo(const String& s, std::ostream* os) { *os << ::testing::PrintToString(s.str()); }
