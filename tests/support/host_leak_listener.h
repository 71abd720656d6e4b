// Fails every test that ends with more of the host's memory or nodes than it
// started with: blocks handed out by the host allocator during the test and
// not freed by its end, and host nodes left alive. The message names each
// leaked block by size and source position.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene.h"

class HostLeakListener : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    start_serial_ = hostctl::GetAllocStats().total_allocs;
    start_nodes_ = hostctl::LiveNodesTotal();
  }

  // Runs before the result printer's end of test, so a failure here counts
  // for the test that leaked.
  void OnTestEnd(const ::testing::TestInfo&) override {
    const std::vector<hostctl::LiveBlock> leaked = hostctl::LiveBlocksSince(start_serial_);
    EXPECT_TRUE(leaked.empty()) << "host blocks the test left allocated:\n" << Describe(leaked);
    EXPECT_EQ(hostctl::LiveNodesTotal(), start_nodes_) << "host nodes alive at the end of the test";
  }

  static std::string Describe(const std::vector<hostctl::LiveBlock>& blocks) {
    std::ostringstream out;
    for (const hostctl::LiveBlock& block : blocks) {
      out << "  " << block.size << " bytes from line " << block.line << " of "
          << (block.file ? block.file : "(no file)") << "\n";
    }
    return out.str();
  }

 private:
  std::int64_t start_serial_ = 0;
  std::int64_t start_nodes_ = 0;
};
