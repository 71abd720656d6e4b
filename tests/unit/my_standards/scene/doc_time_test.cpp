// The document of a node, its times as frames, seconds and times, its frame
// rate, and animation tracks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hostctl/scene.h"
#include "hostctl/scene_fixture.h"
#include "my_standards/susi0.h"
#include "support/param_name.h"

namespace {

using hostctl::Obj;
using hostctl::SceneFixture;

// One row per time selector and frame rate: `frame` and `seconds` are what every accessor below
// must answer for that selector in the document SetUp builds.
struct SelectorCase {
  const char* name;
  LONG fps;
  LONG selector;
  LONG frame;
  double seconds;
};

class TimeSelectorTest : public ::testing::TestWithParam<SelectorCase> {
 protected:
  // Selectors 1 to 5 read, in order, the current time, the minimum, the maximum, the loop start
  // and the loop end set here. BaseTime(10, 25) is 10/25 = 0.4 s and BaseTime(61, 30) is 61/30 ≈
  // 2.033 s. The rate comes from the case and is set before the times. P lets the object-based
  // forms find this document.
  void SetUp() override {
    BaseDocument* doc = scene_.doc();
    doc->SetFps(GetParam().fps);
    doc->SetTime(BaseTime(1.999));
    doc->SetMinTime(BaseTime(10, 25));
    doc->SetMaxTime(BaseTime(3.0));
    doc->SetLoopMinTime(BaseTime(1.16));
    doc->SetLoopMaxTime(BaseTime(61, 30));
  }

  hostctl::SceneGuard guard_;
  SceneFixture scene_{{Obj("P")}};
};

// The frame, double, float and BaseTime forms must agree, whether they take the document or the
// object P. The frame is the selected time truncated to a whole frame. The seconds are that frame
// divided by the rate, not the stored time.
TEST_P(TimeSelectorTest, FrameSecondsAndTimeFollowTheTruncatingRule) {
  const SelectorCase& c = GetParam();
  BaseDocument* doc = scene_.doc();
  BaseObject* p = scene_["P"];
  // -7 is the default frame. With a document present, no row answers it, not even selectors 0, 6
  // and -1, which give frame 0.
  EXPECT_EQ(_get_doctime_frame(doc, -7, c.selector), c.frame);
  EXPECT_EQ(doc_get_doctime_frame(doc, -7, c.selector), c.frame);
  EXPECT_EQ(get_doctime_frame(p, -7, c.selector), c.frame);
  EXPECT_DOUBLE_EQ(_get_doctime_LReal(doc, c.selector), c.seconds);
  EXPECT_DOUBLE_EQ(_get_doctime_Real(doc, c.selector), c.seconds);
  EXPECT_DOUBLE_EQ(doc_get_doctime_Real(doc, c.selector), c.seconds);
  EXPECT_DOUBLE_EQ(get_doctime_LReal(p, c.selector), c.seconds);
  EXPECT_DOUBLE_EQ(get_doctime_Real(p, c.selector), c.seconds);
  // The BaseTime form takes no default, and the object form's 9 goes unused here as well. GetFrame
  // at the case's rate gives back the same truncated frame.
  const BaseTime selected = doc_get_doctime_BaseTime(doc, c.selector);
  EXPECT_EQ(get_doctime_BaseTime(p, 9, c.selector), selected);
  EXPECT_EQ(selected.GetFrame(c.fps), c.frame);
}

// Worked row: at 25 fps the current time 1.999 s is 49.975 frames, truncated to 49, and 49 / 25 =
// 1.96 s. The loop end 61/30 s is 50.83 frames at 25 fps, hence 50 and 2.0 s, but it is exactly
// frame 61 at 30 fps.
INSTANTIATE_TEST_SUITE_P(
    Selectors, TimeSelectorTest,
    ::testing::Values(
        SelectorCase{"fps25_current_1_999s", 25, 1, 49, 1.96},
        SelectorCase{"fps25_range_start_exact", 25, 2, 10, 0.4},
        SelectorCase{"fps25_range_end", 25, 3, 75, 3.0},
        // 1.16 s is 28.999999999999996 frames: no rounding to the nearest frame.
        SelectorCase{"fps25_loop_start_a_hair_below", 25, 4, 28, 1.12},
        SelectorCase{"fps25_loop_end_other_rate", 25, 5, 50, 2.0},
        SelectorCase{"fps25_selector_0", 25, 0, 0, 0.0},
        SelectorCase{"fps25_selector_6", 25, 6, 0, 0.0},
        SelectorCase{"fps25_selector_negative", 25, -1, 0, 0.0},
        SelectorCase{"fps30_current_1_999s", 30, 1, 59, 59.0 / 30},
        SelectorCase{"fps30_range_start", 30, 2, 12, 0.4},
        SelectorCase{"fps30_range_end", 30, 3, 90, 3.0},
        SelectorCase{"fps30_loop_start", 30, 4, 34, 34.0 / 30},
        SelectorCase{"fps30_loop_end_exact", 30, 5, 61, 61.0 / 30},
        SelectorCase{"fps30_selector_6", 30, 6, 0, 0.0}),
    ParamName());

// Only the scene guard: each test builds its own documents, or none.
class DocTimeTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
};

// With no active document, the object forms fall back to a rate of 1, the caller's default frame
// and 0 seconds. The BaseTime form turns its default frame 3 into 3.0 s at that rate. A loose
// object, outside any document, gets the same answers.
TEST_F(DocTimeTest, WithoutAnyDocumentTheDefaultsAnswer) {
  ASSERT_EQ(GetActiveDocument(), nullptr);
  EXPECT_EQ(get_doctime_frame(nullptr, 7, 1), 7);
  EXPECT_EQ(get_doc_Fps(nullptr), 1);
  EXPECT_EQ(get_doctime_Real(nullptr, 1), 0.0);
  EXPECT_EQ(get_doctime_LReal(nullptr, 1), 0.0);
  EXPECT_EQ(get_doctime_BaseTime(nullptr, 3, 1), BaseTime(3.0));
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_EQ(get_doctime_frame(loose, 7, 1), 7);
  EXPECT_EQ(get_doc_Fps(loose), 1);
  BaseObject::Free(loose);
}

// The document-taking forms here return on a null document: the frame forms give their default,
// the seconds forms give 0, and the BaseTime form gives time zero.
TEST_F(DocTimeTest, NullDocumentsAreAnsweredNotDereferenced) {
  EXPECT_EQ(_get_doctime_frame(nullptr, 5, 1), 5);
  EXPECT_EQ(doc_get_doctime_frame(nullptr, 5, 1), 5);
  EXPECT_EQ(get_doctime_frame______(nullptr, 5), 5);
  EXPECT_EQ(doc_get_doctime_BaseTime(nullptr, 1), BaseTime(0, 1));
  EXPECT_EQ(_get_doctime_LReal(nullptr, 1), 0.0);
  EXPECT_EQ(_get_doctime_Real(nullptr, 3), 0.0);
  EXPECT_EQ(doc_get_doctime_Real(nullptr, 2), 0.0);
}

// A null or loose object reads the active document, where 12/25 s at 25 fps is frame 12. B reads
// its own document instead: 2.0 s at 30 fps, a rate this test never sets, gives frame 60.
TEST_F(DocTimeTest, ObjectsOutsideADocumentUseTheActiveOne) {
  SceneFixture active({Obj("A")});
  // Built with false, this document does not take over as the active one, which the expectations
  // below rely on.
  SceneFixture other({Obj("B")}, false);
  active.doc()->SetFps(25);
  active.doc()->SetTime(BaseTime(12, 25));
  other.doc()->SetTime(BaseTime(2.0));
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_EQ(get_doctime_frame(nullptr, 7, 1), 12);
  EXPECT_EQ(get_doctime_frame(loose, 7, 1), 12);
  EXPECT_EQ(get_doc_Fps(loose), 25);
  EXPECT_EQ(get_doctime_frame(other["B"], 7, 1), 60);  // its own document, not the active one
  EXPECT_EQ(get_doc_Fps(other["B"]), 30);
  EXPECT_EQ(get_doctime_frame______(active.doc(), 7), 12);
  BaseObject::Free(loose);
}

// The second argument lets a node outside any document fall back to the active one. A null node
// gets the active document even with 0, an object inside a document gets its own, and a tag leads
// to its object's document. Once no document is active, even a null node with 1 gets null.
TEST_F(DocTimeTest, RelevantDocumentFallsBackToTheActiveOneOnlyWhenAsked) {
  SceneFixture active({Obj("A").Tags({HOST_TAG_TEXTURE})});
  SceneFixture other({Obj("B")}, false);
  BaseObject* loose = BaseObject::Alloc(HOST_OBJECT_NULL);
  EXPECT_EQ(GetRelevantDocument(nullptr, 0), active.doc());
  EXPECT_EQ(GetRelevantDocument(loose, 0), nullptr);
  EXPECT_EQ(GetRelevantDocument(loose, 1), active.doc());
  EXPECT_EQ(GetRelevantDocument(other["B"], 1), other.doc());
  EXPECT_EQ(GetRelevantDocument(active["A"]->GetFirstTag(), 0), active.doc());
  BaseObject::Free(loose);
  hostctl::SetActiveDocument(nullptr);
  EXPECT_EQ(GetRelevantDocument(nullptr, 1), nullptr);
}

// A denominator of 0.5 yields the default frame 7. Times whose frame count exceeds LONG give
// MAXLONGl or MINLONGl rather than wrapping. At 30 fps, -0.5 s lands on -15.
TEST_F(DocTimeTest, TimesWithoutAWholeDenominatorGiveTheDefaultFrame) {
  SceneFixture scene({Obj("A")});
  BaseDocument* doc = scene.doc();
  doc->SetTime(BaseTime(1, 0.5));
  EXPECT_EQ(_get_doctime_frame(doc, 7, 1), 7);
  doc->SetTime(BaseTime(1e300));
  EXPECT_EQ(_get_doctime_frame(doc, 7, 1), MAXLONGl);
  doc->SetTime(BaseTime(-1e300));
  EXPECT_EQ(_get_doctime_frame(doc, 7, 1), MINLONGl);
  doc->SetTime(BaseTime(-0.5));
  EXPECT_EQ(_get_doctime_frame(doc, 7, 1), -15);  // floor before the division
}

// Frames kept within a document at 30 frames per second whose range runs
// from `start` to `end` seconds.
struct ClampCase {
  const char* name;
  // Range ends in seconds, turned into frames at 30 fps: 0 to 3 s is frames 0 to 90.
  double start, end;
  // `frame` goes into doc_clamp_frame, and `kept` is what must come back.
  LONG frame, kept;
};

class FrameClampTest : public ::testing::TestWithParam<ClampCase> {
 protected:
  hostctl::SceneGuard guard_;
};

// Only the minimum and maximum times change here. A frame below the start comes back as the start
// frame, and one past the end comes back as the end frame.
TEST_P(FrameClampTest, FramesStayWithinTheDocument) {
  const ClampCase& c = GetParam();
  SceneFixture scene({Obj("A")});
  scene.doc()->SetMinTime(BaseTime(c.start));
  scene.doc()->SetMaxTime(BaseTime(c.end));
  EXPECT_EQ(doc_clamp_frame(scene.doc(), c.frame), c.kept);
}

// In EndBeforeTheStart, the start of 2 s is frame 60 and the end of 1 s is frame 30. Frame 45 lies
// between them yet comes back as 60, so the start bound wins over the end.
INSTANTIATE_TEST_SUITE_P(
    Ranges, FrameClampTest,
    ::testing::Values(ClampCase{"Inside", 0, 3, 45, 45}, ClampCase{"BeforeTheStart", 0, 3, -5, 0},
                      ClampCase{"PastTheEnd", 0, 3, MAXLONGl, 90},
                      ClampCase{"EndBeforeTheStartKeepsTheStart", 2, 1, 45, 60},
                      // Times far beyond the LONG range give its ends as frames.
                      ClampCase{"HugeRangeLast", -1e12, 1e12, MAXLONGl, MAXLONGl},
                      ClampCase{"HugeRangeFirst", -1e12, 1e12, MINLONGl, MINLONGl}),
    ParamName());

// A null document has no range, so the frame passes through unchanged, negatives included.
TEST_F(DocTimeTest, WithoutADocumentAFrameIsKept) { EXPECT_EQ(doc_clamp_frame(nullptr, -77), -77); }

// frame_count counts both ends, end - start + 1, so 0..90 is 91 and a single frame is 1. A
// reversed pair goes negative (5 - 10 + 1 = -4), and a count beyond the LONG range is held at
// MAXLONGl or MINLONGl.
TEST_F(DocTimeTest, FrameCountsBothEndsAndStaysWithinTheLongRange) {
  EXPECT_EQ(frame_count(0, 90), 91);
  EXPECT_EQ(frame_count(5, 5), 1);
  EXPECT_EQ(frame_count(10, 5), -4);
  EXPECT_EQ(frame_count(MINLONGl, MAXLONGl), MAXLONGl);
  EXPECT_EQ(frame_count(MAXLONGl, MINLONGl), MINLONGl);
}

// P carries three real tracks: two on id 1000 that differ only in the third DescLevel field, and
// one on id 1001; Q has none. The first track rises from 0.0 at 0 s to 2.9 at 1 s, and the second
// holds -2.9.
class TrackTest : public ::testing::Test {
 protected:
  hostctl::SceneGuard guard_;
  SceneFixture scene_{{Obj("P")
                           .Track(DescLevel(1000, DA_REAL, 0), {{BaseTime(0, 1), 0.0}, {BaseTime(1, 1), 2.9}})
                           .Track(DescLevel(1000, DA_REAL, 5), {{BaseTime(0, 1), -2.9}})
                           .Track(DescLevel(1001, DA_REAL, 0), {{BaseTime(0, 1), 1.0}}),
                       Obj("Q")}};
};

// A track matches only if the id, data type and third field all match. Otherwise, and for a null
// object or one without tracks, the caller's fallback pointer comes back as given.
TEST_F(TrackTest, FindsTheTrackByTheWholeLevel) {
  CTrack* first = scene_["P"]->GetFirstCTrack();
  void* fallback = &scene_;
  EXPECT_EQ(get_CTrack(scene_["P"], 1000, DA_REAL, 0, nullptr), first);
  EXPECT_EQ(get_CTrack(scene_["P"], 1000, DA_REAL, 5, nullptr), first->GetNext());
  EXPECT_EQ(get_CTrack(scene_["P"], 1001, DA_REAL, 0, nullptr), first->GetNext()->GetNext());
  EXPECT_EQ(get_CTrack(scene_["P"], 1000, DA_LONG, 0, nullptr), nullptr);
  EXPECT_EQ(get_CTrack(scene_["P"], 1002, DA_REAL, 0, fallback), fallback);
  EXPECT_EQ(get_CTrack(scene_["Q"], 1000, DA_REAL, 0, fallback), fallback);
  EXPECT_EQ(get_CTrack(nullptr, 1000, DA_REAL, 0, fallback), fallback);
}

// Halfway between the rising track's keys, 0.5 s gives 1.45. Each overload converts on its own:
// the LONG form truncates toward zero (2.9 gives 2, -2.9 gives -2), and the float form narrows the
// double. A null track returns the default in the caller's type.
TEST_F(TrackTest, EvaluatesInEachOverloadWithItsOwnConversion) {
  CTrack* rising = get_CTrack(scene_["P"], 1000, DA_REAL, 0, nullptr);
  CTrack* negative = get_CTrack(scene_["P"], 1000, DA_REAL, 5, nullptr);
  BaseDocument* doc = scene_.doc();
  EXPECT_DOUBLE_EQ(eval_CTrack(rising, BaseTime(1, 2), doc, 30, 9.0), 1.45);
  EXPECT_EQ(eval_CTrack(rising, BaseTime(1, 1), doc, 30, 9.0), 2.9);
  EXPECT_EQ(eval_CTrack(rising, BaseTime(1, 1), doc, 30, 9.0f), static_cast<float>(2.9));
  EXPECT_EQ(eval_CTrack(rising, BaseTime(1, 1), doc, 30, LONG{9}), 2);
  EXPECT_EQ(eval_CTrack(negative, BaseTime(1, 1), doc, 30, LONG{9}), -2);
  EXPECT_EQ(eval_CTrack(nullptr, BaseTime(1, 1), doc, 30, 0.25), 0.25);
  EXPECT_EQ(eval_CTrack(nullptr, BaseTime(1, 1), doc, 30, 0.1f), 0.1f);
  EXPECT_EQ(eval_CTrack(nullptr, BaseTime(1, 1), doc, 30, LONG{-4}), -4);

  // 1e20 exceeds LONG, and the LONG form answers MAXLONGl rather than a wrapped value.
  CTrack* huge = CTrack::Alloc(scene_["Q"], DescLevel(1));
  huge->SetKey(BaseTime(0.0), 1e20);
  scene_["Q"]->InsertTrackLast(huge);
  EXPECT_EQ(eval_CTrack(huge, BaseTime(0.0), doc, 30, LONG{0}), MAXLONGl);
}

// A track whose key holds no finite number answers the default in the real
// forms; a finite value beyond single precision does so in the float form.
TEST_F(TrackTest, ValueThatIsNoFiniteNumberAnswersTheDefault) {
  BaseDocument* doc = scene_.doc();
  // NaN and both infinities each go into a fresh track, which is freed at the end of its round.
  for (const double odd : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    SCOPED_TRACE(odd);
    CTrack* track = CTrack::Alloc(scene_["Q"], DescLevel(2));
    ASSERT_NE(track, nullptr);
    track->SetKey(BaseTime(0.0), odd);
    scene_["Q"]->InsertTrackLast(track);
    EXPECT_EQ(eval_CTrack(track, BaseTime(0.0), doc, 30, 0.25), 0.25);
    EXPECT_EQ(eval_CTrack(track, BaseTime(0.0), doc, 30, 0.5f), 0.5f);
    CTrack::Free(track);
  }
  // 1e300 is finite as a double but beyond float, so only the float form falls back to its
  // default.
  CTrack* beyond_float = CTrack::Alloc(scene_["Q"], DescLevel(3));
  ASSERT_NE(beyond_float, nullptr);
  beyond_float->SetKey(BaseTime(0.0), 1e300);
  scene_["Q"]->InsertTrackLast(beyond_float);
  EXPECT_EQ(eval_CTrack(beyond_float, BaseTime(0.0), doc, 30, 0.5f), 0.5f);
  EXPECT_EQ(eval_CTrack(beyond_float, BaseTime(0.0), doc, 30, 0.25), 1e300);
}

}  // namespace
