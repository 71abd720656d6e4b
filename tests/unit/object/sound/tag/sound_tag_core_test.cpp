// The sound variation tag core through the host: a fresh tag of every
// variant, the panel's edits and buttons, the change test on the document's
// times and the clean-up of the play list.
#include <gtest/gtest.h>

#include "hostctl/scene.h"
#include "hostsdk/hs_resource.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace {

using sound_test::ChannelGain;
using sound_test::ChannelOn;
using sound_test::ChannelText;
using sound_test::SoundTagTest;
using sound_test::VariantCase;

// Runs once for each case from sound_test::Variants(); each case makes that variant's generator
// with its tag on it.
class FreshSoundTag : public SoundTagTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(FreshSoundTag, StartsEmptyWithItsGeneratorsDefaultsAsTargets) {
  BaseTag* tag = MakeTagged(GetParam().generator, GetParam().tag);
  ASSERT_NE(tag, nullptr);
  const SoundVarTag_variant* v = sound_tag_variant(GetParam().tag);
  ASSERT_NE(v, nullptr);
  SoundVarTag_EvalSoundPart& core = Core();
  const BaseContainer& bc = Bc();
  EXPECT_EQ(core.ids_b.plugin_id(), GetParam().tag);  // the growth and morph tags by their variant code
  // All eight slots start empty, switched off, with the text of string 400300 and a gain of 0.5.
  for (LONG k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(core.eval_settings.slot_index[k], -1);
    // The fallback is the opposite of the expected value, so the check passes only if the value is
    // really stored in the container. The -1.0 fallbacks below work the same way.
    EXPECT_FALSE(bc.GetBool(ChannelOn(k), TRUE));
    EXPECT_EQ(bc.GetString(ChannelText(k)).str(), GeLoadString(400300).str());
    EXPECT_EQ(bc.GetReal(ChannelGain(k), 0.0), 0.5);
  }
  EXPECT_EQ(bc.GetReal(v->ids_b.master_gain(), 0.0), 0.5);
  EXPECT_TRUE(bc.GetBool(v->ids_a.scrub(), FALSE));
  EXPECT_EQ(bc.GetReal(v->ids_a.first_bound(), -1.0), 0.9);
  EXPECT_EQ(bc.GetReal(v->ids_a.second_bound(), -1.0), 0.0);
  EXPECT_EQ(bc.GetReal(v->ids_a.time_offset(), -1.0), 0.0);
  EXPECT_EQ(core.evaluated_sound_made, 0);
  // A fresh tag has no sound, so the check on its generator "G" reports it cannot compute.
  EXPECT_FALSE(core.objcall_checkcancompute((*scene_)["G"], 0, 0));
  EXPECT_TRUE(bc.GetBool(v->on_switch, FALSE));
  const Real sound_settings[] = {1.0, 0.0, 1.0, 0.0};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bc.GetReal(v->sound_settings[i], -1.0), sound_settings[i]) << i;
  EXPECT_EQ(bc.GetReal(v->ids_c.band_centre(), 0.0), 44.0);
  EXPECT_EQ(bc.GetReal(v->ids_c.filtered_share(), 0.0), 500.0);

  // Each id in the generator's defaults must be found in the tag's container with equal data. The
  // count must be above 0, so the loop cannot pass by checking nothing.
  BaseContainer defaults;
  v->generator_defaults(&defaults);
  ASSERT_GT(defaults.GetCount(), 0);
  for (LONG i = 0; i < defaults.GetCount(); ++i) {
    const LONG id = defaults.GetIndexId(i);
    EXPECT_TRUE(bc.GetData(id) == *defaults.GetIndexData(i)) << "target " << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Variants, FreshSoundTag, ::testing::ValuesIn(sound_test::Variants()),
                         sound_test::VariantName);

// A tag id, a generator id and whether the tag belongs on that generator.
struct PairCase {
  const char* name;
  LONG tag;
  LONG object;
  bool belongs;
};

class TagAndGenerator : public ::testing::TestWithParam<PairCase> {};

TEST_P(TagAndGenerator, BelongTogetherOnlyAsRegistered) {
  // The pair check returns non-zero only for registered pairs. Every tag id in these cases, even
  // one on the wrong generator, still counts as a sound tag.
  EXPECT_EQ(check_NodeId_tag_vs_object_ok(GetParam().tag, GetParam().object) != FALSE, GetParam().belongs);
  EXPECT_TRUE(check_is_soundtag(GetParam().tag));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TagAndGenerator,
    ::testing::Values(PairCase{"Sweep", 1028513, 1018445, true}, PairCase{"Mix", 1028515, 1018443, true},
                      PairCase{"Helix", 1028682, 1028681, true}, PairCase{"Tween", 1028517, 1018162, true},
                      PairCase{"Growth", 1029142, 1029141, true}, PairCase{"Morph", 1029144, 1029143, true},
                      PairCase{"GrowthTagOnMorph", 1029142, 1029143, false},
                      PairCase{"SweepTagOnMix", 1028513, 1018443, false},
                      PairCase{"NeverRegistered", 1028514, 1018445, false}),
    [](const ::testing::TestParamInfo<PairCase>& param_info) { return std::string(param_info.param.name); });

TEST(SoundTagIdList, EndsAfterTheEightTagIds) {
  const LONG* ids = get_soundtagids_list();
  // Reads nine values: the eight tag ids and the -1 that ends the list.
  const std::vector<LONG> listed(ids, ids + 9);
  EXPECT_EQ(listed, (std::vector<LONG>{1028513, 1028514, 1028515, 1028516, 1028517, 1028682, 1029142, 1029144, -1}));
  // The end marker -1 and an id missing from the list are not sound tags.
  EXPECT_FALSE(check_is_soundtag(-1));
  EXPECT_FALSE(check_is_soundtag(1029026));
}

class SoundTagCoreTest : public SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    ids_ = sound_tag_variant(plugin_ids::sound_tag_sweep);
  }
  // A filled slot 0 holding a new main-list entry.
  void FillSlotZero() {
    // Only slot 0 gets an index, set to a new four-sample main entry; the load message then takes
    // it into the tag as a filled slot.
    Tidxnummern_arr idx;
    idx.index[0] = AddRaw(MainList(), {1, 2, 3, 4});
    Core().OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(tag_, 1, 0, idx, Filename("/a.wav"), 0);
  }
  const SoundVarTag_variant* ids_ = nullptr;
};

// Setting the value and checking it does not ask for a recompute. The edit-done message asks for
// exactly one, with reason 1, and slot 2's gain takes the value then.
TEST_F(SoundTagCoreTest, AGainEditRecomputesOnceWhenTheEditIsDone) {
  const DescID gain(ChannelGain(2));
  tag_->SetParameter(gain, GeData(0.25), DESCFLAGS_0);
  DescriptionCheckUpdate update;
  update.node = tag_;
  update.descid = &gain;
  tag_->Message(MSG_DESCRIPTION_CHECKUPDATE, &update);
  EXPECT_TRUE(RecomputeReasons().empty());
  tag_->Message(MSG_DESCRIPTION_EDIT_DONE, nullptr);
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{1});
  EXPECT_EQ(Core().eval_settings.slot_gain[2], 0.25);

  // Cleared so only the second edit's requests are counted. A user edit does the set and the
  // edit-done in one step.
  requests_.Clear();
  hostctl::UserSetParameter(tag_, ChannelGain(3), GeData(0.75));
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{1});
  EXPECT_EQ(Core().eval_settings.slot_gain[3], 0.75);
}

// The offset goes into the settings at once and is recorded as the handled parameter, with no
// recompute request.
TEST_F(SoundTagCoreTest, AnOffsetEditIsReadAtOnce) {
  hostctl::UserSetParameter(tag_, ids_->ids_a.time_offset(), GeData(1.5));
  EXPECT_EQ(Core().eval_settings.time_offset, 1.5);
  EXPECT_EQ(Core().handled_parameter, ids_->ids_a.time_offset());
  EXPECT_TRUE(RecomputeReasons().empty());
}

struct ChangeCase {
  const char* name;
  void (*change)(BaseDocument& doc, BaseContainer& bc);
  // The reason code expected after the change.
  LONG reason;
};

class DocumentTimesChange : public SoundTagCoreTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(DocumentTimesChange, GivesItsReasonOnceAndARepeatNothing) {
  BaseDocument& doc = *scene_->doc();
  SoundVarTag& core = Core();
  int changed = 0;
  LONG reason = 0;
  const Hsvthelp_Message_parameters p{tag_, MSG_DOCUMENT_TIMES, nullptr};
  // With nothing stored yet, the first compare gives reason 255 and stores the current times.
  core.svt_check_sound_relevante_daten(p, core.relevant, changed, reason, 1, nullptr);
  EXPECT_EQ(reason, 255);
  GetParam().change(doc, Bc());
  Hsound_relevante_daten before;
  // After the change, the compare gives the case's reason and fills before with the stored values,
  // marked valid.
  core.svt_check_sound_relevante_daten(p, core.relevant, changed, reason, 1, &before);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(reason, GetParam().reason);
  EXPECT_EQ(before.valid, 1);
  // Nothing changed since the last compare, so changed and reason fall back to 0.
  core.svt_check_sound_relevante_daten(p, core.relevant, changed, reason, 1, nullptr);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(reason, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DocumentTimesChange,
    ::testing::Values(
        ChangeCase{"FrameRate", [](BaseDocument& d, BaseContainer&) { d.SetFps(d.GetFps() + 5); }, 10},
        ChangeCase{"Start", [](BaseDocument& d, BaseContainer&) { d.SetMinTime(BaseTime(-2.0)); }, 20},
        ChangeCase{"End", [](BaseDocument& d, BaseContainer&) { d.SetMaxTime(BaseTime(40.0)); }, 20},
        ChangeCase{"LoopStart", [](BaseDocument& d, BaseContainer&) { d.SetLoopMinTime(BaseTime(1.0)); }, 30},
        ChangeCase{"LoopEnd", [](BaseDocument& d, BaseContainer&) { d.SetLoopMaxTime(BaseTime(30.0)); }, 30},
        ChangeCase{"Offset", [](BaseDocument&, BaseContainer& bc) { bc.SetReal(401200, 0.5); }, 40}),
    [](const ::testing::TestParamInfo<ChangeCase>& param_info) { return std::string(param_info.param.name); });

// The first message stores the times, and a second unchanged one asks for nothing. After the frame
// rate doubles, the next message asks for one recompute with reason 0 and one times-changed event.
// A repeat after that asks for nothing.
TEST_F(SoundTagCoreTest, ChangedTimesRecomputeAtTheNextDocumentTimesMessageOnly) {
  hostctl::SendDocumentTimes(scene_->doc());
  requests_.Clear();
  hostctl::SendDocumentTimes(scene_->doc());
  EXPECT_TRUE(RecomputeReasons().empty());
  scene_->doc()->SetFps(scene_->doc()->GetFps() * 2);
  hostctl::SendDocumentTimes(scene_->doc());
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{0});
  EXPECT_EQ(Events(), std::vector<LONG>{svt_SOUNDVARTAG_DOCUMENT_TIMES_CHANGED});
  requests_.Clear();
  hostctl::SendDocumentTimes(scene_->doc());
  EXPECT_TRUE(RecomputeReasons().empty());
  EXPECT_TRUE(Events().empty());
}

TEST_F(SoundTagCoreTest, EveryHundredFiftiethDocumentTimesMessageEmptiesFreePlayListEntries) {
  const LONG index = AddRaw(PlayList(), {5, 6, 7, 8});
  // Usage 0 drops to -1, which the clean-up treats as free.
  sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(index);
  ASSERT_EQ(PlayList()->entry_at(index)->usage, -1);
  // Messages 1 to 149 leave the free entry's sound in place. The 150th empties it and resets the
  // shared message counter to 0.
  for (int i = 1; i < 150; ++i) tag_->Message(MSG_DOCUMENT_TIMES, nullptr);
  EXPECT_NE(PlayList()->entry_at(index)->sound, nullptr);
  tag_->Message(MSG_DOCUMENT_TIMES, nullptr);
  EXPECT_EQ(PlayList()->entry_at(index)->sound, nullptr);
  EXPECT_EQ(svt_document_times_messages, 0);
}

// With no slot filled, the clear-all button asks nothing and recomputes nothing. With slot 0
// filled it asks question 400200. "No" keeps the slot. "Yes" empties it, asks for reason 444 and
// sends the erase-all event.
TEST_F(SoundTagCoreTest, ClearAllAsksOnlyWhenASlotIsFilledAndEmptiesOnYes) {
  EXPECT_TRUE(hostctl::PressButton(tag_, ids_->ids_a.clear_all_button()));
  EXPECT_TRUE(hostctl::AskedQuestions().empty());
  EXPECT_TRUE(RecomputeReasons().empty());

  FillSlotZero();
  hostctl::ScriptQuestionAnswers({false});
  hostctl::PressButton(tag_, ids_->ids_a.clear_all_button());
  ASSERT_EQ(hostctl::AskedQuestions().size(), 1U);
  EXPECT_EQ(hostctl::AskedQuestions()[0].text, GeLoadString(400200).str());
  EXPECT_NE(Core().eval_settings.slot_index[0], -1);

  hostctl::ScriptQuestionAnswers({true});
  hostctl::PressButton(tag_, ids_->ids_a.clear_all_button());
  EXPECT_EQ(Core().eval_settings.slot_index[0], -1);
  EXPECT_EQ(RecomputeReasons(), std::vector<LONG>{444});
  EXPECT_EQ(Events(), std::vector<LONG>{svt_SOUNDVARTAG_ERASE_ALLSOUND});
}

// The tag's own generator is refused as a drop on both links. Setting it anyway clears the link
// and makes no copy request.
TEST_F(SoundTagCoreTest, ItsOwnObjectOnALinkCopiesNothingAndClearsTheLink) {
  BaseObject* own = (*scene_)["G"];
  for (LONG link : {ids_->ids_a.copy_sounds_link(), ids_->ids_a.copy_filter_link()}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(hostctl::CheckDrop(tag_, link, own));
    hostctl::UserSetParameter(tag_, link, GeData(BaseLink(own)));
    EXPECT_EQ(Bc().GetType(link), DA_NIL);
  }
  EXPECT_TRUE(Requests(SoundVarTag_request_kind::copy_sound_data).empty());
}

TEST_F(SoundTagCoreTest, AnotherSoundTagOnALinkIsCopiedFromAndTheLinkCleared) {
  BaseTag* other = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  ASSERT_NE(other, nullptr);
  Bc(other).SetString(ChannelText(4), String("other text"));
  EXPECT_TRUE(hostctl::CheckDrop(tag_, ids_->ids_a.copy_filter_link(), other));
  hostctl::UserSetParameter(tag_, ids_->ids_a.copy_filter_link(), GeData(BaseLink(other)));
  // A drop on the filter link asks for one copy with mode 2, the same value as the filter-only
  // flag in the copy tests.
  const auto copies = Requests(SoundVarTag_request_kind::copy_sound_data);
  ASSERT_EQ(copies.size(), 1U);
  EXPECT_EQ(copies[0].mode, 2);
  EXPECT_EQ(Bc().GetString(ChannelText(4)).str(), "other text");
  EXPECT_EQ(Bc().GetType(ids_->ids_a.copy_filter_link()), DA_NIL);
}

TEST_F(SoundTagCoreTest, BitmapButtonsAreSetUpAndAskedForAFreshBitmapEveryTime) {
  Description* desc = Description::Alloc();
  ASSERT_NE(desc, nullptr);
  DESCFLAGS_DESC flags = 0;
  EXPECT_TRUE(Core().GetDDescription(tag_, desc, flags));
  // The description must report itself loaded after the core fills it.
  EXPECT_TRUE(flags & DESCFLAGS_DESC_LOADED);
  const LONG buttons[][2] = {{ids_->result_button(), 400720}, {ids_->wave_button(), 400730}};
  for (const auto& button : buttons) {
    const BaseContainer* settings = desc->GetParameterI(DescID(button[0]), nullptr);
    ASSERT_NE(settings, nullptr) << button[0];
    // Both bitmap buttons get border 3, act as buttons and have their own tooltip strings.
    EXPECT_EQ(settings->GetLong(BITMAPBUTTON_BORDER, 0), 3);
    EXPECT_TRUE(settings->GetBool(BITMAPBUTTON_BUTTON, FALSE));
    EXPECT_EQ(settings->GetString(BITMAPBUTTON_TOOLTIP).str(), GeLoadString(button[1]).str());
  }
  Description::Free(desc);

  GeData first, second;
  ASSERT_TRUE(tag_->GetParameter(DescID(ids_->wave_button()), first, DESCFLAGS_0));
  ASSERT_TRUE(tag_->GetParameter(DescID(ids_->wave_button()), second, DESCFLAGS_0));
  const auto* a = static_cast<const BitmapButtonStruct*>(first.GetCustomData(CUSTOMDATATYPE_BITMAPBUTTON));
  const auto* b = static_cast<const BitmapButtonStruct*>(second.GetCustomData(CUSTOMDATATYPE_BITMAPBUTTON));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->node, tag_);
  // Each read gives the same node but a dirty count one higher, so the panel asks for a new bitmap
  // every time.
  EXPECT_EQ(b->dirty, a->dirty + 1);

  for (LONG button : {ids_->result_button(), ids_->wave_button()}) {
    // Both buttons must return a bitmap, which the caller frees.
    BaseBitmap* bmp = hostctl::RequestButtonBitmap(tag_, button);
    EXPECT_NE(bmp, nullptr) << button;
    BaseBitmap::Free(bmp);
  }
}

TEST_F(SoundTagCoreTest, SavesRunOnTheStoresStampsAndEndWithTheLastSave) {
  BaseTag* other = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_mixing);
  ASSERT_NE(other, nullptr);
  DocumentInfo before{MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE, scene_->doc()};
  DocumentInfo after{MSG_DOCUMENTINFO_TYPE_SAVE_AFTER, scene_->doc()};
  EXPECT_TRUE(tag_->Message(MSG_DOCUMENTINFO, &before));
  EXPECT_TRUE(other->Message(MSG_DOCUMENTINFO, &before));
  // The stamp set by the save-before message depends on the tag: 256 for the sweep tag, 272 for
  // the mixing tag.
  EXPECT_EQ(Core().save_stamp_copy, 256);
  EXPECT_EQ(Core(other).save_stamp_copy, 272);
  // The core answers false to save-after. The shared saving flag stays 1 after the first tag's
  // save-after and drops to 0 only after the last tag's.
  EXPECT_FALSE(Core().SoundVarTag::Message(tag_, MSG_DOCUMENTINFO, &after));  // the core's answer
  EXPECT_EQ(Tmy_new_single_sound_liste_first_save_run.saving, 1);
  EXPECT_FALSE(Core(other).SoundVarTag::Message(other, MSG_DOCUMENTINFO, &after));
  EXPECT_EQ(Tmy_new_single_sound_liste_first_save_run.saving, 0);
}

}  // namespace
