// A document with a polygon object "Host" (a triangle and a quad over four
// points) and a glue object "Glue" beside it, with the module registered.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostctl/scene.h"
#include "object/glue/glooer.h"
#include "unit/object/module/registered_module.h"

namespace glue_test {

// Compares the three components within 1e-9, and `what` labels which vector failed.
inline void ExpectNear(const LVector& a, const LVector& b, const std::string& what = "") {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

inline void ExpectNear(const LMatrix& a, const LMatrix& b) {
  ExpectNear(a.off, b.off, "offset");
  ExpectNear(a.v1, b.v1, "v1");
  ExpectNear(a.v2, b.v2, "v2");
  ExpectNear(a.v3, b.v3, "v3");
}

// Builds a matrix with unit axes and only the offset set.
inline LMatrix Moved(const LVector& off) { return LMatrix(off, LVector(1, 0, 0), LVector(0, 1, 0), LVector(0, 0, 1)); }

class GlueFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(module_.ok());
    doc_ = BaseDocument::Alloc();
    hostctl::OpenDocument(doc_);
    hostctl::SetActiveDocument(doc_);
    // Four points and two polygons: the triangle 0,1,2 and the quad 0,1,3,2.
    host_ = PolygonObject::Alloc(4, 2);
    LVector* p = host_->GetPointW();
    p[0] = LVector(0, 0, 0);
    p[1] = LVector(10, 0, 0);
    p[2] = LVector(0, 10, 0);
    p[3] = LVector(10, 10, 0);
    host_->GetPolygonW()[0] = CPolygon(0, 1, 2);
    host_->GetPolygonW()[1] = CPolygon(0, 1, 3, 2);
    host_->SetName(String("Host"));
    doc_->InsertObject(host_, nullptr, nullptr);
    // Selecting polygon 0 selects the triangle only, so a capture through this tag uses three
    // points.
    triangle_ = static_cast<SelectionTag*>(host_->MakeTag(HOST_TAG_POLYGON_SELECTION));
    triangle_->GetBaseSelect()->Select(0);
    // The glue object starts at (3, 2, 5) with unit axes.
    glue_ = MakeGlue("Glue", LVector(3, 2, 5));
  }

  BaseObject* MakeGlue(const char* name, const LVector& at) {
    BaseObject* glue = BaseObject::Alloc(Object_Glue_A_EXPeriment::plugin_id);
    EXPECT_NE(glue, nullptr);
    glue->SetName(String(name));
    glue->SetMl(Moved(at));
    doc_->InsertObject(glue, nullptr, nullptr);
    return glue;
  }

  // Sends MSG_DESCRIPTION_CHECKUPDATE for `id`, so the glue object reacts as it would to a user
  // edit after Link or SwitchOn write its container.
  static void Changed(BaseObject* glue, LONG id) {
    const DescID changed(id);
    DescriptionCheckUpdate update;
    update.doc = glue->GetDocument();
    update.node = glue;
    update.descid = &changed;
    glue->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
  }
  static void Link(BaseObject* glue, BaseList2D* target) {
    glue->GetDataInstance()->SetLink(glue_param_link, target);
    Changed(glue, glue_param_link);
  }
  static void SwitchOn(BaseObject* glue) {
    glue->GetDataInstance()->SetBool(glue_param_on, TRUE);
    Changed(glue, glue_param_on);
  }
  static Bool IsOn(BaseObject* glue) { return glue->GetDataInstance()->GetBool(glue_param_on); }
  // The reference points into the object's node data and stays valid only while that object lives.
  static const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& Record(BaseObject* glue) {
    return static_cast<Object_Glue_A_EXPeriment*>(glue->GetNodeData())->record();
  }
  // Links glue_ to `target`, switches it on and expects a capture.
  void Capture(BaseList2D* target) {
    Link(glue_, target);
    SwitchOn(glue_);
    // A failed ASSERT only returns from Capture, and the calling test goes on.
    ASSERT_EQ(Record(glue_).capture_count, 1);
  }
  void Pass() { doc_->ExecutePasses(nullptr, TRUE, TRUE, TRUE, 0); }
  // Adds `by` to the host's offset and resets its axes to unit length.
  void MoveHost(const LVector& by) { host_->SetMl(Moved(host_->GetMl().off + by)); }

  RegisteredModule module_;
  BaseDocument* doc_ = nullptr;
  PolygonObject* host_ = nullptr;
  SelectionTag* triangle_ = nullptr;
  BaseObject* glue_ = nullptr;
};

}  // namespace glue_test
