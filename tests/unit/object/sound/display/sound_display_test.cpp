// The tag's two panel pictures: the waveform of its evaluated sound, cached
// until its inputs change, and the result display around the current frame.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "hostctl/scene.h"
#include "hostsdk/hs_bitmap.h"
#include "object/sound/display/grav_tween_display.h"
#include "support/param_name.h"
#include "unit/object/failing_allocations.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"
#include "unit/object/sound/tag/sound_tag_doubles.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace sound_display {

using sound_test::SoundTagTest;

constexpr ULONG kStartMarker = 0xFF7F3F;
constexpr ULONG kEndMarker = 0x7D7F3F;
constexpr ULONG kWave = 0xD2D2D2;  // the waveform colour of the module's strings
constexpr ULONG kCurve = 0x007D00;
constexpr ULONG kCyan = 0x00FFFF;
constexpr ULONG kYellow = 0xFFFF00;

ULONG Rgb(const BaseBitmap& bmp, LONG x, LONG y) { return bmp.GetPixel(x, y) >> 8; }

// The rows of column x that have colour rgb, as "top-bottom"; "-" for none.
std::string ColumnSpan(const BaseBitmap& bmp, LONG x, ULONG rgb) {
  LONG top = -1;
  LONG bottom = -1;
  for (LONG y = 0; y < bmp.GetBh(); ++y) {
    if (Rgb(bmp, x, y) != rgb) continue;
    if (top < 0) top = y;
    bottom = y;
  }
  return top < 0 ? "-" : std::to_string(top) + "-" + std::to_string(bottom);
}

// Frames of a test document at 30 frames per second.
struct DocFrames {
  LONG min = 0, max = 120, loop_min = 0, loop_max = 120, current = 0;
};

void SetDocument(BaseDocument* doc, const DocFrames& f) {
  doc->SetFps(30);
  doc->SetMinTime(BaseTime(f.min, 30));
  doc->SetMaxTime(BaseTime(f.max, 30));
  doc->SetLoopMinTime(BaseTime(f.loop_min, 30));
  doc->SetLoopMaxTime(BaseTime(f.loop_max, 30));
  doc->SetTime(BaseTime(f.current, 30));
}

std::vector<WORD> Sine(LONG n, double hz, double amplitude) {
  std::vector<WORD> samples(static_cast<size_t>(n));
  for (LONG i = 0; i < n; ++i) {
    samples[static_cast<size_t>(i)] = static_cast<WORD>(amplitude * std::sin(2.0 * M_PI * hz * i / 44100.0));
  }
  return samples;
}

struct BitmapDeleter {
  void operator()(BaseBitmap* bmp) const { BaseBitmap::Free(bmp); }
};
using Bitmap = std::unique_ptr<BaseBitmap, BitmapDeleter>;

// ---------------------------------------------------------------------------
// The waveform through the tag's bitmap request.

class WaveformTest : public SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    SetDocument(scene_->doc(), {});
  }
  // Makes `samples` the tag's evaluated sound, an entry of the play list.
  void PutSound(const std::vector<WORD>& samples) {
    Twrap_BaseSound& handle = Core().sound_data.evaluated_sound;
    handle.list_index = AddRaw(PlayList(), samples);
    handle.list_marker = handle_refers_to_play_list;
    Core().sound_data.has_sound = 1;
  }
  Bitmap Wave() {
    return Bitmap(hostctl::RequestButtonBitmap(tag_, sound_tag_variant(plugin_ids::sound_tag_sweep)->wave_button()));
  }
  // A pixel no drawing makes, put into the cached picture: a picture handed
  // over with it is a copy of the cache.
  void MarkCache() { Core().display.cached->SetPixel(0, 0, 255, 0, 255); }
  static bool FromCache(const BaseBitmap& bmp) { return Rgb(bmp, 0, 0) == 0xFF00FF; }
};

TEST_F(WaveformTest, DefaultSizeWithDocumentMarkersAndTheSoundBuiltOnlyForTheRequest) {
  PutSound(Sine(44100, 2.0, 16000.0));
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(bmp->GetBw(), 122);
  EXPECT_EQ(bmp->GetBh(), 17);
  EXPECT_EQ(ColumnSpan(*bmp, 10, kStartMarker), "2-13");
  EXPECT_EQ(ColumnSpan(*bmp, 112, kEndMarker), "2-13");
  EXPECT_EQ(Core().handled_parameter, 1193862);
  EXPECT_EQ(Core().sound_data.evaluated_sound.built_sound, nullptr);
  EXPECT_EQ(Core().display.sound, nullptr);
}

TEST_F(WaveformTest, WithoutSoundABarAndADottedCentreLine) {
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  const ULONG bar = 0x787878;
  EXPECT_EQ(ColumnSpan(*bmp, 3, bar), "12-16");
  EXPECT_EQ(ColumnSpan(*bmp, 119, bar), "12-16");
  EXPECT_EQ(ColumnSpan(*bmp, 2, bar), "-");
  EXPECT_EQ(ColumnSpan(*bmp, 5, kWave), "4-4");
  EXPECT_EQ(ColumnSpan(*bmp, 6, kWave), "-");
  EXPECT_EQ(ColumnSpan(*bmp, 119, kWave), "4-4");
  EXPECT_EQ(ColumnSpan(*bmp, 121, kWave), "-");  // the dots stop below w - 2
}

TEST_F(WaveformTest, BlackTransparencyColourMakesBlackTransparent) {
  PutSound(Sine(44100, 2.0, 16000.0));
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp && bmp->HasAlphaChannel());
  for (LONG y = 0; y < bmp->GetBh(); ++y) {
    for (LONG x = 0; x < bmp->GetBw(); ++x) {
      ASSERT_EQ(bmp->GetAlphaPixel(x, y), Rgb(*bmp, x, y) == 0 ? 0 : 255) << x << "," << y;
    }
  }
}

TEST_F(WaveformTest, TimeChangeAloneHandsOverTheCacheAndAnOffsetChangeRedraws) {
  PutSound(Sine(44100, 2.0, 16000.0));
  Bitmap first = Wave();
  ASSERT_TRUE(first && Core().display.cached);
  EXPECT_FALSE(FromCache(*first));
  MarkCache();
  scene_->doc()->SetTime(BaseTime(60, 30));
  Bitmap second = Wave();
  ASSERT_TRUE(second);
  EXPECT_TRUE(FromCache(*second));
  EXPECT_NE(second.get(), Core().display.cached);

  Bc().SetReal(sound_tag_variant(plugin_ids::sound_tag_sweep)->ids_a.time_offset(), 0.5);
  hostctl::SendDocumentTimes(scene_->doc());
  Bitmap third = Wave();
  ASSERT_TRUE(third);
  EXPECT_FALSE(FromCache(*third));
  EXPECT_NE(ColumnSpan(*first, 15, kWave), ColumnSpan(*third, 15, kWave)) << "the offset moves the waveform";
}

TEST_F(WaveformTest, RangeLoopAndSlotLoadRedrawButNotTheCurrentTime) {
  PutSound(Sine(44100, 2.0, 16000.0));
  Bitmap bmp = Wave();
  MarkCache();
  DocFrames frames;
  frames.loop_max = 90;
  SetDocument(scene_->doc(), frames);
  bmp = Wave();
  EXPECT_FALSE(FromCache(*bmp)) << "loop end";
  MarkCache();
  frames.max = 150;
  SetDocument(scene_->doc(), frames);
  bmp = Wave();
  EXPECT_FALSE(FromCache(*bmp)) << "document end";
  MarkCache();
  hostctl::PressButton(tag_, sound_test::ChannelLoad(0));  // an empty slot: the file question is declined
  bmp = Wave();
  EXPECT_FALSE(FromCache(*bmp)) << "slot load";
}

// A 1 s sine of 2 Hz at half scale in a 4 s document: each column's top and
// bottom row of the waveform colour. The sound covers columns 9 (the document
// start) to 34; column 10 carries the start marker over it.
TEST_F(WaveformTest, SineInFourSecondDocumentMatchesItsColumns) {
  PutSound(Sine(44100, 2.0, 16383.0));
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  std::ostringstream table;
  for (LONG x = 0; x < bmp->GetBw(); ++x) {
    const std::string span = ColumnSpan(*bmp, x, kWave);
    if (span != "-") table << x << ":" << span << " ";
  }
  // Peaks (row 0) every 0.5 s, about 12.75 columns apart; troughs reach row 7.
  EXPECT_EQ(table.str(),
            "9:2-4 10:0-1 11:0-0 12:0-0 13:0-1 14:1-3 15:3-5 16:5-7 17:7-7 18:7-7 19:6-7 20:5-6 21:3-5 22:1-3 "
            "23:0-1 24:0-0 25:0-0 26:0-2 27:2-4 28:4-6 29:6-7 30:7-7 31:7-7 32:5-7 33:4-5 34:4-4 ");
}

// A region narrower than a pixel and a document without length both draw
// the sound from inside it.
TEST_F(WaveformTest, OnePixelRegionDrawsItsColumn) {
  // Loop start one sample after the document start: the region between them
  // spans no column.
  PutSound(std::vector<WORD>(44100, WORD{16383}));
  DocFrames frames;
  frames.loop_min = 1;
  SetDocument(scene_->doc(), frames);
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(ColumnSpan(*bmp, 9, kWave), "0-0");
  EXPECT_EQ(ColumnSpan(*bmp, 12, kWave), "0-0");
}

// The view ends at the picture's last column however late the document
// starts, and each column shows the samples of its own time.
TEST_F(WaveformTest, DocumentStartingLaterShowsTheSoundFromItsStart) {
  std::vector<WORD> samples(44100, WORD{0});
  for (size_t i = 22050; i < samples.size(); ++i) samples[i] = 16383;  // silent, then loud after 0.5 s
  PutSound(samples);
  SetDocument(scene_->doc(), {300, 420, 300, 420, 300});  // 10 s to 14 s
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  // 25.5 pixels per second from column 9: 0.5 s lies at column 21.75.
  EXPECT_EQ(ColumnSpan(*bmp, 15, kWave), "4-4");
  EXPECT_EQ(ColumnSpan(*bmp, 25, kWave), "0-0");
}

TEST_F(WaveformTest, ZeroLengthDocumentCountsOneFrame) {
  PutSound(Sine(44100, 2.0, 16383.0));
  SetDocument(scene_->doc(), {0, 0, 0, 0, 0});
  Bitmap bmp = Wave();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(ColumnSpan(*bmp, 10, kStartMarker), "2-13");
  EXPECT_EQ(ColumnSpan(*bmp, 112, kEndMarker), "2-13");
  // One frame spreads over 102 columns: the sound's first 1/30 s fills them.
  EXPECT_NE(ColumnSpan(*bmp, 60, kWave), "-");
}

// A picture's size and a digest of every pixel with its alpha, or "none"
// without a picture.
std::string Pixels(const BaseBitmap* bmp) {
  if (!bmp) return "none";
  std::string pixels;
  for (LONG y = 0; y < bmp->GetBh(); ++y) {
    for (LONG x = 0; x < bmp->GetBw(); ++x) {
      pixels += std::to_string(bmp->GetPixel(x, y)) + "/" + std::to_string(bmp->GetAlphaPixel(x, y)) + " ";
    }
  }
  std::ostringstream text;
  text << bmp->GetBw() << "x" << bmp->GetBh() << (bmp->HasAlphaChannel() ? " alpha " : " opaque ") << std::hex
       << std::hash<std::string>{}(pixels);
  return text.str();
}

// A failing allocation anywhere, from the sound built for the waveform and
// the sound's analysis to the picture's own memory, leaves the host without
// a picture or with the very picture drawn without failures, and nothing
// behind.
TEST_F(WaveformTest, FailingAllocationsHandOverTheTruePictureOrNone) {
  PutSound(Sine(44100, 2.0, 16383.0));
  const LONG buttons[] = {sound_tag_variant(plugin_ids::sound_tag_sweep)->wave_button(),
                          sound_tag_variant(plugin_ids::sound_tag_sweep)->result_button()};
  Twrap_BaseSound& handle = Core().sound_data.evaluated_sound;
  // The analysis the store entry keeps is made on the first value request:
  // dropped after each run, so that every run makes it again.
  const auto drop_analysis = [&] {
    Tmy_new_single_sound_info* entry = PlayList()->entry_at(handle.list_index);
    if (!entry || !entry->analysis || !entry->free_analysis) return;
    entry->free_analysis(entry->analysis);
    entry->analysis = nullptr;
  };
  BaseBitmap* bmp = nullptr;
  for (LONG button : buttons) {
    SCOPED_TRACE(button);
    drop_analysis();
    bmp = hostctl::RequestButtonBitmap(tag_, button);
    const std::string whole = Pixels(bmp);
    BaseBitmap::Free(bmp);
    BaseBitmap::Free(Core().display.cached);
    drop_analysis();
    ASSERT_NE(whole, "none");
    ExpectEveryFailingAllocationGivesAllOrNothing(
        [&] {
          bmp = hostctl::RequestButtonBitmap(tag_, button);
          EXPECT_EQ(handle.built_sound, nullptr) << "the sound built for the picture is not kept";
          return Pixels(bmp);
        },
        [&] {
          BaseBitmap::Free(bmp);
          BaseBitmap::Free(Core().display.cached);
          drop_analysis();
        },
        whole, std::string("none"));
  }
}

// ---------------------------------------------------------------------------
// The record on its own.

TEST(WaveformRecordTest, FreshRecordDrawsAZeroLengthDocumentWithDefaultColours) {
  ModuleStateGuard state;
  Hdraw_soundBitmap_B_parms record;
  EXPECT_EQ(record.doc_min, 0.0);
  EXPECT_EQ(record.doc_max, 0.0);
  Bitmap bmp(record.comp_soundbitmap_neuA(0, 0));
  ASSERT_TRUE(bmp);
  EXPECT_EQ(ColumnSpan(*bmp, 10, kStartMarker), "2-13");
  EXPECT_EQ(record.cached, nullptr);
}

TEST(WaveformRecordTest, OtherTransparencyColourLeavesThePictureOpaque) {
  ModuleStateGuard state;
  Hdraw_soundBitmap_B_parms record;
  record.colours[hdraw_transparency] = {0.0, 0.0, 1.0 / 255.0};
  Bitmap bmp(record.comp_soundbitmap_neuA(0, 1));
  ASSERT_TRUE(bmp && record.cached);
  EXPECT_FALSE(bmp->HasAlphaChannel());
  EXPECT_EQ(bmp->GetAlphaPixel(0, 0), 255);
  EXPECT_EQ(record.need_recompute(&record.drawn, nullptr), 0);
}

TEST(WaveformRecordTest, StringsWithoutTheirNumbersGiveTheDefaults) {
  ModuleStateGuard state;
  ModuleFolder folder;
  folder.WriteStrings("470200 (50 9)\n470210 (none)\n470220 (1 2 3)\n400743 (300 4 5)\n400744 (7 8)\n");
  ASSERT_TRUE(folder.Activate());
  Hdraw_soundBitmap_B_parms record;
  for (Hdraw_colour& colour : record.colours) colour = {0.5, 0.5, 0.5};
  record.read_size_and_colours();
  EXPECT_EQ(record.width, 50);
  EXPECT_EQ(record.height, 9);
  EXPECT_EQ(record.colours[hdraw_transparency], hdraw_default_colour(hdraw_transparency));
  EXPECT_EQ(record.colours[hdraw_waveform], (Hdraw_colour{1 / 255.0, 2 / 255.0, 3 / 255.0}));
  EXPECT_EQ(record.colours[hdraw_loop], (Hdraw_colour{1.0, 4 / 255.0, 5 / 255.0}));
  EXPECT_EQ(record.colours[hdraw_loop_to_end], hdraw_default_colour(hdraw_loop_to_end));
  EXPECT_EQ(record.colours[hdraw_no_sound_bar], hdraw_default_colour(hdraw_no_sound_bar));
  folder.WriteStrings("470200 (50)\n");
  ASSERT_TRUE(folder.Activate());
  record.read_size_and_colours();
  EXPECT_EQ(record.width, 122);
  EXPECT_EQ(record.height, 17);
}

struct IntervalCase {
  const char* name;
  double a, b, c, d;
  LONG code;
};

class IntervalOverlapTest : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalOverlapTest, ClassifiesTheOverlap) {
  const IntervalCase& c = GetParam();
  EXPECT_EQ(zwei_intervalle_A(c.a, c.b, c.c, c.d)._check(), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IntervalOverlapTest,
    ::testing::Values(IntervalCase{"SecondAfter", 0, 1, 2, 3, 0}, IntervalCase{"SecondBefore", 2, 3, 0, 1, 0},
                      IntervalCase{"Touching", 0, 1, 1, 2, 11}, IntervalCase{"Equal", 0, 1, 0, 1, 22},
                      IntervalCase{"FirstInside", 1, 2, 0, 3, 13}, IntervalCase{"SecondInside", 0, 3, 1, 2, 31}),
    ParamName());

// ---------------------------------------------------------------------------
// The result display, with the sweep's tag answering a programmed raw value.

class ResultDisplayTest : public SoundStoreTest {
 protected:
  void SetUp() override {
    SoundStoreTest::SetUp();
    ASSERT_TRUE(module_.ok());
    ASSERT_TRUE(sound_test::RegisterSoundTagDoubles());
    scene_ = std::make_unique<hostctl::SceneFixture>(
        std::vector<hostctl::ObjectSpec>{hostctl::Obj("G", plugin_ids::sweep_generator)});
    ASSERT_TRUE(scene_->ok());
    tag_ = (*scene_)["G"]->MakeTag(plugin_ids::sound_tag_sweep);
    ASSERT_NE(tag_, nullptr);
    Double().program.lambda = 0.5;
  }
  void TearDown() override {
    scene_.reset();
    SoundStoreTest::TearDown();
  }
  sound_test::PartTagDouble& Double() { return sound_test::DoubleOf<sound_test::PartTagDouble>(tag_); }
  Bitmap Result() {
    return Bitmap(hostctl::RequestButtonBitmap(tag_, sound_tag_variant(plugin_ids::sound_tag_sweep)->result_button()));
  }

  RegisteredModule module_{plugin_ids::sound_tag_sweep, plugin_ids::sound_tag_tween};
  std::unique_ptr<hostctl::SceneFixture> scene_;
  BaseTag* tag_ = nullptr;
};

TEST_F(ResultDisplayTest, DefaultBoundsGiveDashedCyanAndYellowLines) {
  SetDocument(scene_->doc(), {0, 120, 0, 120, 60});
  Bitmap bmp = Result();
  ASSERT_TRUE(bmp && bmp->HasAlphaChannel());
  EXPECT_EQ(bmp->GetBw(), 216);
  EXPECT_EQ(bmp->GetBh(), 72);
  for (LONG x = 0; x < 216; ++x) {
    ASSERT_EQ(Rgb(*bmp, x, 7), kCyan) << x;
    ASSERT_EQ(Rgb(*bmp, x, 71), kYellow) << x;
  }
  // Over the black background only every other pixel shows.
  EXPECT_EQ(bmp->GetAlphaPixel(21, 7), 255);
  EXPECT_EQ(bmp->GetAlphaPixel(20, 7), 0);
  EXPECT_EQ(bmp->GetAlphaPixel(0, 7), 255) << "on the outline";
}

TEST_F(ResultDisplayTest, PanelsSpanOneFrameEachAroundTheCurrentTime) {
  SetDocument(scene_->doc(), {0, 120, 0, 120, 60});
  Bitmap bmp = Result();
  ASSERT_TRUE(bmp);
  const std::vector<double>& times = Double().program.times_asked;
  ASSERT_EQ(times.size(), 1u + 3u * 67u);
  const double now = 2.0;
  const double frame = 1.0 / 30.0;
  EXPECT_DOUBLE_EQ(times[0], now);
  EXPECT_DOUBLE_EQ(times[1], now - 1.5 * frame);
  EXPECT_NEAR(times[67], now - 1.5 * frame + 66 * frame / 68, 1e-12);
  EXPECT_DOUBLE_EQ(times[68], now - 0.5 * frame);
  EXPECT_DOUBLE_EQ(times[135], now + 0.5 * frame);
  // Value 0.5: each column from row 70 up 34 rows; the current value brighter.
  EXPECT_EQ(ColumnSpan(*bmp, 1, kCurve), "36-70");
  EXPECT_EQ(ColumnSpan(*bmp, 106, 0x00FF00), "36-70");
  EXPECT_EQ(ColumnSpan(*bmp, 68, kCurve), "-");
}

struct FlagsCase {
  const char* name;
  DocFrames frames;
  LONG flags;
};

class ResultFlagsTest : public ResultDisplayTest, public ::testing::WithParamInterface<FlagsCase> {};

TEST_P(ResultFlagsTest, FramesChooseThePanels) {
  SetDocument(scene_->doc(), GetParam().frames);
  EXPECT_EQ(get_sounddisplay_I_malen_flags(tag_, 1, 0), GetParam().flags);
  Bitmap bmp = Result();
  ASSERT_TRUE(bmp);
  const LONG columns[] = {30, 100, 180};
  const LONG bits[] = {4, 2, 1};
  for (int panel = 0; panel < 3; ++panel) {
    EXPECT_EQ(ColumnSpan(*bmp, columns[panel], kCurve) != "-", (GetParam().flags & bits[panel]) != 0) << panel;
  }
}

INSTANTIATE_TEST_SUITE_P(Frames, ResultFlagsTest,
                         ::testing::Values(FlagsCase{"OneFrameDocument", {0, 1, 0, 1, 0}, 2},
                                           FlagsCase{"FirstFrame", {10, 40, 10, 40, 10}, 3},
                                           FlagsCase{"LastFrame", {10, 40, 10, 40, 40}, 6},
                                           FlagsCase{"MiddleFrame", {10, 40, 10, 40, 25}, 7}),
                         ParamName());

TEST_F(ResultDisplayTest, ValuesOutsideTheSoundLeaveTheBitmapClipped) {
  SetDocument(scene_->doc(), {0, 120, 0, 120, 60});
  Double().program.lambda = -100.0;
  Bitmap bmp = Result();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(ColumnSpan(*bmp, 30, kCurve), "70-70");
  Double().program.lambda = 1e300;
  bmp = Result();
  ASSERT_TRUE(bmp);
  EXPECT_EQ(ColumnSpan(*bmp, 30, kCurve), "0-70");
}

}  // namespace sound_display
