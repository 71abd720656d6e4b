// A test with the built module loaded and started through the stand-in host,
// and a folder of its own for the files it writes; the host's documents are
// closed and the module unloaded at its end.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "hostctl/module_loader.h"
#include "hostctl/scene.h"
#include "support/temp_dir.h"

class StartedModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    ASSERT_TRUE(loader_.Load(VANTREL_MODULE_PATH)) << loader_.error();
    ASSERT_TRUE(loader_.Start()) << loader_.error();
  }
  void TearDown() override {
    hostctl::CloseAllDocuments();
    loader_.Unload();
  }

  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  TempDir dir_;
  hostctl::ModuleLoader loader_;
};
