// A sound variation tag plays and scrubs its evaluated sound through the
// host's player, driven by execution passes and the panel's play buttons;
// the player runs on the host's virtual clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "hostctl/description.h"
#include "hostctl/hyperfile.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "hostctl/sound.h"
#include "hostctl/threads.h"
#include "my_standards/sndpatch/sndpatch_playsnd.h"
#include "object/generators/sweep/supsweep.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace {

using sound_test::SoundTagTest;

// Four frames a second, so that a frame is a quarter second; the time range
// and the preview run from 0 to 10 s.
class PlaybackTest : public SoundTagTest {
 public:
  static constexpr LONG kFps = 4;

  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    doc()->SetFps(kFps);
    doc()->SetMaxTime(BaseTime(40, kFps));
    doc()->SetLoopMaxTime(BaseTime(40, kFps));
    doc()->SetActiveObject(G());
  }
  void TearDown() override {
    loaded_.reset();
    SoundTagTest::TearDown();
  }

  BaseDocument* doc() const { return loaded_ ? loaded_.get() : scene_->doc(); }
  BaseObject* G() const { return tag_->GetObject(); }
  BaseObject* Other() const { return (*scene_)["Other"]; }
  SoundVarTag_EvalSoundPart& Tag() { return Core(); }

  // A square wave whose half waves are long enough for the sound value to
  // hear it: a value near 1.
  static constexpr size_t kLoudHalfWave = 50;

  // Gives the tag a sound of `seconds` in its first slot, switched on, and
  // sums it: the evaluated sound every later recompute makes again. Its
  // sign changes every `half_wave` samples.
  void GiveSound(Real seconds, size_t half_wave = 1) {
    std::vector<WORD> samples(static_cast<size_t>(seconds * 44100));
    for (size_t j = 0; j < samples.size(); ++j) samples[j] = static_cast<WORD>((j / half_wave) % 2 ? 1000 : -1000);
    Tag().eval_settings.slot_index[0] = AddRaw(MainList(), samples);
    Tag().eval_settings.slot_on[0] = 1;
    tag_->GetDataInstance()->SetBool(Tag().ids_b.channel_on(0), TRUE);
    Tag().sound_data.has_sound = 1;
    ASSERT_GE(Tag().OnMessage_8_CHANNEL_update_sound_mit_soundfilter_G(tag_, 0, 0), 0);
  }
  // The document saved, the sound store reset as by a restart of the module,
  // and the file loaded again: from here on the fixture's tag and generator
  // are the loaded ones.
  void SaveResetAndLoad() {
    HyperFile* out = hostctl::NewWritingHyperFile();
    std::string error;
    ASSERT_TRUE(hostctl::WriteDocument(doc(), out, &error)) << error;
    const std::vector<std::uint8_t> file = hostctl::HyperFileBytes(out);
    HyperFile::Free(out);
    tag_ = nullptr;
    scene_.reset();
    ResetStore();
    HyperFile* in = hostctl::NewReadingHyperFile(file);
    loaded_.reset(hostctl::ReadDocument(in, &error));
    HyperFile::Free(in);
    ASSERT_NE(loaded_, nullptr) << error;
    BaseObject* op = loaded_->GetFirstObject();
    ASSERT_NE(op, nullptr);
    tag_ = op->GetFirstTag();
    ASSERT_NE(tag_, nullptr);
    loaded_->SetActiveObject(op);
  }
  void SetFrame(LONG frame) { doc()->SetTime(BaseTime(frame, kFps)); }
  // The sweep's first size as its evaluation at the current time takes it.
  Real SweepSizeAtCurrentTime() {
    G()->SetDirty(DIRTYFLAGS_DATA);
    hostctl::EvaluateGenerator(G());
    return static_cast<SuperSweep_EXPeriment*>(G()->GetNodeData())->parms.size_a.value;
  }
  // The user moves the time slider to `frame`: one execution pass.
  void Go(LONG frame) {
    SetFrame(frame);
    hostctl::HostThread thread(thread_type);
    doc()->ExecutePasses(&thread, FALSE, TRUE, FALSE, 0);
  }
  // The same pass on an evaluation thread.
  void GoOnWorker(LONG frame) {
    SetFrame(frame);
    hostctl::HostThread thread(thread_type);
    hostctl::ExecutePassesOnWorker(doc(), &thread, FALSE, TRUE, FALSE, 0);
  }
  void Press(LONG button) { hostctl::PressButton(tag_, button); }
  void PressA() { Press(Tag().ids_a.play_a_button()); }
  void PressB() { Press(Tag().ids_a.play_b_button()); }
  void SetTimeOffset(Real seconds) { hostctl::UserSetParameter(tag_, Tag().ids_a.time_offset(), GeData(seconds)); }
  void SetScrubSwitch(Bool on) { hostctl::UserSetParameter(tag_, Tag().ids_a.scrub(), GeData(LONG{on})); }

  // The tag's player's calls of one function.
  std::vector<hostctl::SoundPlayerCall> Calls(const char* function) {
    std::vector<hostctl::SoundPlayerCall> out;
    const void* player = Tag().player ? Tag().player->player_13016 : nullptr;
    for (const hostctl::SoundPlayerCall& c : hostctl::SoundPlayerCalls()) {
      if (c.player == player && c.function == function) out.push_back(c);
    }
    return out;
  }
  // Where the tag's player was started, in seconds of the sound.
  std::vector<Real> Starts() {
    std::vector<Real> out;
    for (const hostctl::SoundPlayerCall& c : Calls("StartAt")) {
      EXPECT_TRUE(c.main_thread) << "a start off the main thread";
      out.push_back(c.args.at(0));
    }
    return out;
  }

  LONG thread_type = THREADTYPE_NONE;
  hostctl::SystemInfoGuard system_info_;

 private:
  struct DocumentFree {
    void operator()(BaseDocument* d) const { BaseDocument::Free(d); }
  };
  std::unique_ptr<BaseDocument, DocumentFree> loaded_;
};

// --- The state machine, step by step ---

struct PlaybackCase {
  const char* name;
  std::function<void(PlaybackTest&)> steps;
  std::vector<Real> starts;  // StartAt positions, in order
  LONG state;                // the state word at the end
};

std::string PlaybackCaseName(const ::testing::TestParamInfo<PlaybackCase>& info) { return info.param.name; }
void PrintTo(const PlaybackCase& c, std::ostream* os) { *os << c.name; }

const std::vector<PlaybackCase>& PlaybackCases() {
  static const std::vector<PlaybackCase> cases = {
      {"SameFrameAgainStartsNothing",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(8);
         t.Go(8);
       },
       {},
       STATE_SCRUB_NEU_0001},
      {"AnotherFrameStartsAtItsTime",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.Go(8);
       },
       {2.0},
       STATE_SCRUB_NEU_SOUNDGESTARTET},
      {"DriftOfAQuarterSecondRestarts",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.Go(8);
         t.Go(9);  // the player stood still: 0.25 s behind
       },
       {2.0, 2.25},
       STATE_SCRUB_NEU_SOUNDGESTARTET},
      {"DriftJustBelowAQuarterSecondPlaysOn",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.Go(8);
         hostctl::AdvanceSoundClock(0.0001);
         t.Go(9);  // 0.2499 s behind
       },
       {2.0},
       STATE_SCRUB_NEU_SOUNDGESTARTET},
      {"LeavingTheSoundStops",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.Go(8);
         t.Go(20);  // 5 s, after the sound
       },
       {2.0},
       STATE_SCRUB_NEU_0001},
      {"WorkerThreadStopsAndNeverStarts",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.Go(8);
         t.GoOnWorker(10);
         t.GoOnWorker(12);
       },
       {2.0},
       STATE_SCRUB_NEU_0001},
      {"MainThreadStartsAgainAfterAWorker",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.GoOnWorker(8);
         t.Go(12);
       },
       {3.0},
       STATE_SCRUB_NEU_SOUNDGESTARTET},
      {"PreviewFromTwoSecondsSoundFromOneSecond",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.doc()->SetLoopMinTime(BaseTime(8, PlaybackTest::kFps));
         t.SetTimeOffset(1.0);
         t.Go(0);
         t.Go(12);  // 3 s of document time is 2 s into the sound
       },
       {2.0},
       STATE_SCRUB_NEU_SOUNDGESTARTET},
      {"BeforeThePreviewStartsNothing",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.doc()->SetLoopMinTime(BaseTime(8, PlaybackTest::kFps));
         t.Go(0);
         t.Go(4);
       },
       {},
       STATE_SCRUB_NEU_0001},
      {"ButtonAPlaysFromTheStartAlsoOutsideTheSound",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.SetFrame(20);
         t.PressA();
       },
       {0.0},
       STATE_PLAYBUTT_NEU_SOUNDGESTARTET_B},
      {"ButtonBPlaysFromTheDocumentTime",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.SetFrame(6);
         t.PressB();
       },
       {1.5},
       STATE_PLAYBUTT_NEU_SOUNDGESTARTET_A},
      {"ButtonBOutsideTheSoundJustStops",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.SetFrame(20);
         t.PressB();
       },
       {},
       STATE_SCRUB_NEU_0001},
      {"ButtonDuringButtonPlaybackStopsIt",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.PressA();
         t.PressA();
       },
       {0.0},
       STATE_SCRUB_NEU_0001},
      {"ButtonPlaybackEndsWithTheSound",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.PressA();
         hostctl::AdvanceSoundClock(4.5);
         t.Go(0);
       },
       {0.0},
       STATE_SCRUB_NEU_0001},
      {"ButtonPlaybackRunsOnWhileTheSoundLasts",
       [](PlaybackTest& t) {
         t.GiveSound(4);
         t.Go(0);
         t.PressA();
         hostctl::AdvanceSoundClock(3.5);
         t.Go(8);
       },
       {0.0},
       STATE_PLAYBUTT_NEU_SOUNDGESTARTET_B},
      {"WithoutASoundNothingStarts",
       [](PlaybackTest& t) {
         t.Go(0);
         t.Go(8);
         t.PressA();
         t.PressB();
       },
       {},
       STATE_SCRUB_NEU_0000},
  };
  return cases;
}

class PlaybackSteps : public PlaybackTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(PlaybackSteps, StartsThePlayerWhereTheDocumentTimeIs) {
  GetParam().steps(*this);
  EXPECT_EQ(Starts(), GetParam().starts);
  EXPECT_EQ(Tag().scrub_state, GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(Playback, PlaybackSteps, ::testing::ValuesIn(PlaybackCases()), PlaybackCaseName);

// --- When the tag may not scrub ---

struct ScrubOffCase {
  const char* name;
  std::function<void(PlaybackTest&)> apply;
  LONG reason;
};

std::string ScrubOffCaseName(const ::testing::TestParamInfo<ScrubOffCase>& info) { return info.param.name; }
void PrintTo(const ScrubOffCase& c, std::ostream* os) { *os << c.name; }

const std::vector<ScrubOffCase>& ScrubOffCases() {
  static const std::vector<ScrubOffCase> cases = {
      {"NotTheFirstTagOfItsType",
       [](PlaybackTest& t) { t.G()->MakeTag(plugin_ids::sound_tag_sweep); },
       svt_scrub_off_not_first_tag},
      {"ObjectNotSelected", [](PlaybackTest& t) { t.doc()->SetActiveObject(nullptr); }, svt_scrub_off_object},
      {"ObjectSwitchedOff", [](PlaybackTest& t) { t.G()->SetDeformMode(FALSE); }, svt_scrub_off_disabled},
      {"ObjectHiddenInTheEditor", [](PlaybackTest& t) { t.G()->SetEditorMode(MODE_OFF); }, svt_scrub_off_hidden},
      {"ScrubSwitchOff",
       [](PlaybackTest& t) { t.SetScrubSwitch(FALSE); },
       svt_scrub_off_switch},
      {"AnotherGeneratorsObject",
       [](PlaybackTest& t) {
         BaseTag* tag = t.G()->GetFirstTag();
         tag->Remove();
         t.Other()->InsertTag(tag);
         t.doc()->SetActiveObject(t.Other());
       },
       svt_scrub_off_object},
      {"DocumentDoesNotScrubSounds",
       [](PlaybackTest& t) {
         BaseContainer settings;
         settings.SetBool(DOCUMENT_PLAYBACK_SCRUB_SOUND, FALSE);
         t.doc()->SetData(DOCUMENT_SETTINGS_PLAYBACK, settings);
       },
       svt_scrub_off_document},
      {"EditorRenderThread", [](PlaybackTest& t) { t.thread_type = THREADTYPE_RENDER_EDITOR; },
       svt_scrub_off_thread},
      {"ExternalRenderThread", [](PlaybackTest& t) { t.thread_type = THREADTYPE_RENDER_EXTERNAL; },
       svt_scrub_off_thread},
      {"HostWithoutUserInterface", [](PlaybackTest&) { hostctl::SetSystemInfo(SYSTEMINFO_NO_USER_INTERFACE); },
       svt_scrub_off_system},
  };
  return cases;
}

class ScrubOff : public PlaybackTest, public ::testing::WithParamInterface<ScrubOffCase> {};

TEST_P(ScrubOff, NothingStartsForThatOneReason) {
  GiveSound(4);
  GetParam().apply(*this);
  Go(0);
  Go(8);
  EXPECT_TRUE(Starts().empty());

  hostctl::HostThread thread(thread_type);
  Hsvt_execute_record rec{tag_, doc(), tag_->GetObject(), &thread, svt_execution_priority, 0};
  LONG reasons = 0;
  EXPECT_FALSE(svt_check_soundscrub_enabled(1, &rec, &reasons));
  EXPECT_EQ(reasons, GetParam().reason);
}

TEST_P(ScrubOff, ARunningScrubStops) {
  GiveSound(4);
  Go(0);
  Go(8);
  ASSERT_EQ(Starts(), std::vector<Real>{2.0});
  GetParam().apply(*this);
  hostctl::ClearSoundPlayerCalls();
  Go(10);
  EXPECT_TRUE(Starts().empty());
  EXPECT_FALSE(Calls("Stop").empty());
  EXPECT_FALSE(Tag().player->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Conditions, ScrubOff, ::testing::ValuesIn(ScrubOffCases()), ScrubOffCaseName);

TEST_F(PlaybackTest, ScrubsWhenEveryConditionHolds) {
  hostctl::HostThread thread;
  Hsvt_execute_record rec{tag_, doc(), G(), &thread, svt_execution_priority, 0};
  LONG reasons = -1;
  EXPECT_TRUE(svt_check_soundscrub_enabled(1, &rec, &reasons));
  EXPECT_EQ(reasons, 0);
  EXPECT_FALSE(svt_check_soundscrub_enabled(2, &rec, &reasons));
  EXPECT_FALSE(svt_check_soundscrub_enabled(1, nullptr, &reasons));
}

// --- A tag loaded from a scene file ---

// Reading the tag's record rebuilds its sound, sums it and makes the tag
// ready with the document's times: it scrubs from the first frame it is
// moved to, and its generator follows the rebuilt sound.
TEST_F(PlaybackTest, ALoadedTagScrubsItsSoundAndItsGeneratorFollowsIt) {
  constexpr LONG varied = 310200;  // the sweep's first size
  G()->GetDataInstance()->SetReal(varied, 0.3);
  Bc().SetReal(varied, 0.7);
  GiveSound(4, kLoudHalfWave);
  SetFrame(8);
  const Real followed = SweepSizeAtCurrentTime();
  ASSERT_GT(followed, 0.3);
  SetFrame(0);
  SaveResetAndLoad();
  EXPECT_EQ(Tag().scrub_state, STATE_SCRUB_NEU_0001);
  EXPECT_EQ(Tag().scrub.preview_end, 10.0);
  Go(0);
  Go(8);
  EXPECT_EQ(Starts(), std::vector<Real>{2.0});
  EXPECT_EQ(Tag().scrub_state, STATE_SCRUB_NEU_SOUNDGESTARTET);

  // At 2 s the rebuilt sound moves the size as the saved one did.
  EXPECT_DOUBLE_EQ(SweepSizeAtCurrentTime(), followed);
}

// --- Copies ---

// The host's copy of a scrubbing tag is a tag of its own: it starts without a
// state, with a player and a lock of its own, and leaves the source playing.
TEST_F(PlaybackTest, ACopyOfAScrubbingTagHasItsOwnPlayerAndLock) {
  GiveSound(4);
  Go(0);
  Go(8);
  ASSERT_EQ(Tag().scrub_state, STATE_SCRUB_NEU_SOUNDGESTARTET);
  BaseTag* copy = tag_->GetClone(COPYFLAGS_0, nullptr);
  ASSERT_NE(copy, nullptr);
  SoundVarTag_EvalSoundPart& copied = Core(copy);
  EXPECT_EQ(copied.scrub_state, 0x7FFFFFFF);
  EXPECT_NE(&copied.playback_mutex(), &Tag().playback_mutex());
  ASSERT_NE(copied.player, nullptr);
  EXPECT_NE(copied.player, Tag().player);
  EXPECT_NE(copied.player->player_13016, Tag().player->player_13016);
  EXPECT_FALSE(copied.player->IsPlaying());
  BaseTag::Free(copy);
  EXPECT_TRUE(Tag().player->IsPlaying());
  EXPECT_EQ(Tag().scrub_state, STATE_SCRUB_NEU_SOUNDGESTARTET);
}

// A tag that another's sound data is copied onto while it scrubs starts its
// state again and stops its player: the sound it played must not play on
// behind that state, whether the source had a sound to give or not.
struct CopyOntoCase {
  const char* name;
  bool source_has_sound;
};

std::string CopyOntoCaseName(const ::testing::TestParamInfo<CopyOntoCase>& info) { return info.param.name; }
void PrintTo(const CopyOntoCase& c, std::ostream* os) { *os << c.name; }

class CopyOntoScrubbingTag : public PlaybackTest, public ::testing::WithParamInterface<CopyOntoCase> {};

TEST_P(CopyOntoScrubbingTag, StopsItsPlayerAndStartsItsStateAgain) {
  BaseTag* source = Other()->MakeTag(plugin_ids::sound_tag_sweep);
  ASSERT_NE(source, nullptr);
  GiveSound(4);
  if (GetParam().source_has_sound) Core(source).copy_SoundData_from(&Tag(), 1, -1);
  ASSERT_EQ(Core(source).sound_data.has_sound, GetParam().source_has_sound ? 1 : 0);
  Go(0);
  Go(8);
  ASSERT_TRUE(Tag().player->IsPlaying());
  ASSERT_TRUE(Core(source).CopyTo(&Tag(), source, tag_, COPYFLAGS_0, nullptr));
  EXPECT_EQ(Tag().scrub_state, 0x7FFFFFFF);
  EXPECT_FALSE(Tag().player->IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Sources, CopyOntoScrubbingTag,
                         ::testing::Values(CopyOntoCase{"SourceWithASound", true},
                                           CopyOntoCase{"SourceWithoutASound", false}),
                         CopyOntoCaseName);

// --- Every pass ---

TEST_F(PlaybackTest, EveryPassMarksTheObjectChangedAlsoWithoutASound) {
  PriorityList list;
  EXPECT_TRUE(Tag().AddToExecution(tag_, &list));
  ASSERT_EQ(list.GetEntries().size(), 1u);
  EXPECT_EQ(list.GetEntries()[0].priority, 3000);

  const ULONG before = G()->GetDirty(DIRTYFLAGS_DATA);
  Go(0);
  Go(0);
  GoOnWorker(4);
  EXPECT_EQ(G()->GetDirty(DIRTYFLAGS_DATA), before + 3);
}

// Whoever asks, the player is started on the main thread only.
TEST_F(PlaybackTest, APlayButtonOffTheMainThreadStartsNothing) {
  GiveSound(4);
  Go(0);
  SetFrame(8);
  hostctl::RunOnWorkerThread([this] {
    PressB();
    PressA();
  });
  EXPECT_TRUE(Starts().empty());
  EXPECT_EQ(Tag().scrub_state, STATE_SCRUB_NEU_0001);
}

// Execute may run on an evaluation thread while the main thread sends the tag
// messages: the tag calls its player only while it holds its lock.
TEST_F(PlaybackTest, PlayerCallsAreMadeUnderTheTagsLock) {
  GiveSound(4);
  Go(0);
  std::recursive_mutex& lock = Tag().playback_mutex();
  const void* player = Tag().player->player_13016;
  int calls = 0;
  int unlocked = 0;
  hostctl::SetSoundPlayerObserver([&](const hostctl::SoundPlayerCall& c) {
    if (c.player != player) return;
    ++calls;
    std::thread probe([&lock, &unlocked] {
      if (lock.try_lock()) {
        ++unlocked;
        lock.unlock();
      }
    });
    probe.join();
  });
  Go(8);
  Go(12);
  GoOnWorker(16);
  PressB();
  PressA();
  hostctl::SetSoundPlayerObserver(nullptr);
  EXPECT_GT(calls, 5);
  EXPECT_EQ(unlocked, 0);
}

}  // namespace
