// A bend object saved in a scene file and loaded again keeps its bender tags,
// their settings and the selected tag, and so bends and draws the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostctl/draw.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene_file.h"
#include "unit/object/generators/bend/bend_fixture.h"

namespace {

using bend_test::Bender;
using bend_test::BendFixture;
using bend_test::kPi;

class BendSceneFileTest : public BendFixture {};

// Three benders with different arcs are saved, the middle one twisted by a quarter turn and linked
// as selected. The loaded copy must give the same contour and first drawn vertex.
TEST_F(BendSceneFileTest, TagsAndSelectionSurviveASaveAndLoad) {
  BaseDocument* doc = BaseDocument::Alloc();
  ASSERT_NE(doc, nullptr);
  BaseObject* op = op_;
  op_ = nullptr;  // the document owns it now
  doc->InsertObject(op, nullptr, nullptr);
  AddBender(op, {.u = 0.25, .r1 = 60, .a1 = kPi / 8, .r2 = 60, .a2 = kPi / 8});
  BaseTag* selected = AddBender(op, {.u = 0.5, .r1 = 80, .a1 = kPi / 6, .r2 = 80, .a2 = kPi / 6, .alpha = kPi / 2});
  AddBender(op, {.u = 0.75, .r1 = 40, .a1 = -kPi / 10, .r2 = 100, .a2 = kPi / 5});
  op->GetDataInstance()->SetLink(BEND_SELECTED_TAG, selected);
  // The contour and the handle draw are taken before saving and serve as the reference for the
  // loaded object.
  SplineObject* before = NodeOf(op).GetContour(op, doc, 0.0, nullptr);
  const std::vector<LVector> points_before = spline_test::PointsOf(before);
  SplineObject::Free(before);
  const hostctl::DrawRecord drawn_before = hostctl::DrawObject(op, DRAWPASS_HANDLES);

  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string error;
  // On failure the error text is streamed into the assertion message.
  ASSERT_TRUE(hostctl::WriteDocument(doc, out, &error)) << error;
  HyperFile* in = hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(out));
  BaseDocument* loaded = hostctl::ReadDocument(in, &error);
  // Both files and the original document are freed before any check, so the loaded document cannot
  // lean on them.
  HyperFile::Free(in);
  HyperFile::Free(out);
  BaseDocument::Free(doc);
  ASSERT_NE(loaded, nullptr) << error;

  BaseObject* bend = loaded->GetFirstObject();
  ASSERT_NE(bend, nullptr);
  ASSERT_EQ(bend->GetType(), ObjectBend_EXPeriment::plugin_id);
  std::vector<BaseTag*> tags;
  for (BaseTag* t = bend->GetFirstTag(); t; t = t->GetNext()) tags.push_back(t);
  ASSERT_EQ(tags.size(), 3u);
  // The link is resolved within the loaded document and must point at the second tag, which also
  // shows the tag order was kept.
  EXPECT_EQ(bend->GetDataInstance()->GetLink(BEND_SELECTED_TAG, loaded), tags[1]);
  EXPECT_EQ(tags[1]->GetDataInstance()->GetReal(BENDER_TWIST), kPi / 2);
  EXPECT_TRUE(tags[2]->GetDataInstance()->GetBool(BENDER_ON));

  SplineObject* after = NodeOf(bend).GetContour(bend, loaded, 0.0, nullptr);
  // The points are compared exactly, not within a tolerance.
  EXPECT_EQ(spline_test::PointsOf(after), points_before);
  SplineObject::Free(after);
  const hostctl::DrawRecord drawn_after = hostctl::DrawObject(bend, DRAWPASS_HANDLES);
  ASSERT_EQ(drawn_after.strips.size(), drawn_before.strips.size());
  ASSERT_FALSE(drawn_after.strips.empty());
  // Only the first vertex of the first strip is compared; the strip counts must match and be
  // non-empty first.
  EXPECT_EQ(drawn_after.strips[0].vertices[0].position, drawn_before.strips[0].vertices[0].position);
  BaseDocument::Free(loaded);
}

}  // namespace
