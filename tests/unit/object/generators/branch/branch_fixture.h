// A branch generator out of any document with the registered module, for the
// tests of the generator, its Branchinfo tags and its segment classifier.
#pragma once

#include <gtest/gtest.h>

#include "hostsdk/hs_message.h"
#include "object/generators/branch/brancher.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace branch_test {

class BranchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    op_ = BaseObject::Alloc(Simpbranch_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

 public:
  Simpbranch_EXPeriment& branch() { return *static_cast<Simpbranch_EXPeriment*>(op_->GetNodeData()); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }

  // A null object as the last child of parent.
  static BaseObject* AddChild(BaseObject* parent) {
    BaseObject* child = BaseObject::Alloc(HOST_OBJECT_NULL);
    if (child) child->InsertUnderLast(parent);
    return child;
  }
  static BaseTag* AddBranchinfo(BaseObject* op) {
    return op->MakeTag(Simpbranch_EXPerimentBranchinfoTag::plugin_id);
  }
 protected:
  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

}  // namespace branch_test
