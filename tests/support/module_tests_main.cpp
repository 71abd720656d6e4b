// The unit tests' main: every test must leave the host's memory and nodes as
// it found them.
#include <gtest/gtest.h>

#include "support/host_leak_listener.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new HostLeakListener);
  return RUN_ALL_TESTS();
}
