// A bend object out of any document, with bender tags the test puts on it
// in list order; an empty spline pool and a colour table loaded afresh.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "hostsdk/hs_message.h"
#include "object/generators/bend/bendtst.h"
#include "unit/object/module/registered_module.h"
#include "unit/object/splines/ops/spline_test_support.h"

namespace bend_test {

inline constexpr Real kPi = std::numbers::pi;

// The settings of one bender tag.
struct Bender {
  Real u = 0.5;
  Real r1 = 0.0;
  Real a1 = 0.0;
  Real r2 = 0.0;
  Real a2 = 0.0;
  Real alpha = 0.0;
  bool on = true;
};

inline void ExpectNear(const LVector& got, const LVector& want, Real tolerance = 1e-3) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
  EXPECT_NEAR(got.z, want.z, tolerance);
}

class BendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    // Another test may have loaded the table without the module's strings.
    ObjectBend_EXPeriment::col_coll.loaded = 0;
    op_ = BaseObject::Alloc(ObjectBend_EXPeriment::plugin_id);
    ASSERT_NE(op_, nullptr);
  }
  void TearDown() override { BaseObject::Free(op_); }

 public:
  static ObjectBend_EXPeriment& NodeOf(BaseObject* op) {
    return *static_cast<ObjectBend_EXPeriment*>(op->GetNodeData());
  }
  ObjectBend_EXPeriment& bend() { return NodeOf(op_); }
  BaseContainer& bc() { return *op_->GetDataInstance(); }

  // A bender tag after the object's other tags.
  static BaseTag* AddBender(BaseObject* op, const Bender& b) {
    BaseTag* last = nullptr;
    for (BaseTag* t = op->GetFirstTag(); t; t = t->GetNext()) last = t;
    BaseTag* tag = op->MakeTag(ObjectBend_EXPerimentBenderTag::plugin_id, last);
    if (!tag) return nullptr;
    BaseContainer* t = tag->GetDataInstance();
    t->SetReal(BENDER_RELATIVE_POSITION, b.u);
    t->SetReal(BENDER_RADIUS_BEFORE, b.r1);
    t->SetReal(BENDER_ANGLE_BEFORE, b.a1);
    t->SetReal(BENDER_RADIUS_AFTER, b.r2);
    t->SetReal(BENDER_ANGLE_AFTER, b.a2);
    t->SetReal(BENDER_TWIST, b.alpha);
    t->SetBool(BENDER_ON, b.on ? TRUE : FALSE);
    return tag;
  }
  BaseTag* AddBender(const Bender& b) { return AddBender(op_, b); }

  void Select(BaseTag* tag) { bc().SetLink(BEND_SELECTED_TAG, tag); }
  BaseList2D* Selected() { return bc().GetLink(BEND_SELECTED_TAG, nullptr); }

  // The contour, owned by the caller.
  SplineObject* Contour() { return bend().GetContour(op_, nullptr, 0.0, nullptr); }
  // The contour's points; the contour is freed.
  std::vector<LVector> ContourPoints() {
    SplineObject* s = Contour();
    std::vector<LVector> points = spline_test::PointsOf(s);
    SplineObject::Free(s);
    return points;
  }

  static void Command(BaseObject* op, LONG id) {
    DescriptionCommand command;
    command.id = DescID(DescLevel(id));
    op->Message(MSG_DESCRIPTION_COMMAND, &command);
  }
  void Command(LONG id) { Command(op_, id); }
  // The host's message after the user changed parameter id of node.
  static void Changed(GeListNode* node, LONG id) {
    const DescID descid{DescLevel(id)};
    DescriptionCheckUpdate update;
    update.node = node;
    update.descid = &descid;
    node->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
  }

 protected:
  spline_test::SplinePoolGuard pool_;
  RegisteredModule module_;
  BaseObject* op_ = nullptr;
};

}  // namespace bend_test
