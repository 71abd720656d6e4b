// The inputs of the sound-record fuzzer: the records the tags write, which
// seed it, and the inputs kept from its runs, replayed through a tag of
// every type (the sanitizer build and the leak check see the rest).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_inputs.h"
#include "fuzz/fuzz_sound_record.h"
#include "unit/object/sound/tag/sound_tag_record_fixture.h"

namespace {

using sound_test::KnownSamples;
using sound_test::SoundTagRecordTest;
using sound_test::TagStream;
using sound_test::VariantCase;

// With VANTREL_SOUND_RECORD_SEEDS set to a folder, keeps the record there
// as NAME.rec for the fuzzer.
void KeepAsSeed(const std::string& name, const std::vector<std::uint8_t>& record) {
  const char* folder = std::getenv("VANTREL_SOUND_RECORD_SEEDS");
  if (!folder) return;
  std::ofstream(std::filesystem::path(folder) / (name + ".rec"), std::ios::binary)
      .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
}

// Each variant's record with sounds in three slots, two of them sharing an
// entry, read back by a fresh tag of its type. With VANTREL_SOUND_RECORD_SEEDS
// set to a folder, the records are also kept there for the fuzzer.
class SoundRecordSeeds : public SoundTagRecordTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(SoundRecordSeeds, ReadBackByAFreshTag) {
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  const LONG shared = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 0, shared, true);
  Fill(tag_, 3, AddRaw(MainList(), {5, 6, 7}), false);
  Fill(tag_, 6, shared, true);
  TagStream out;
  ASSERT_TRUE(tag_->GetNodeData()->Write(tag_, out.hf));
  const std::vector<std::uint8_t> record = out.Bytes();
  KeepAsSeed(GetParam().name, record);
  ResetStore();
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  TagStream in(record);
  ASSERT_TRUE(tag_->GetNodeData()->Read(tag_, in.hf, 0));
  EndLoad(tag_);
  ASSERT_NE(SlotEntry(tag_, 0), nullptr);
  EXPECT_EQ(SlotEntry(tag_, 6), SlotEntry(tag_, 0));
  EXPECT_EQ(Samples(SlotEntry(tag_, 3)), (std::vector<WORD>{5, 6, 7}));
}

// The older labelled form, which the tween's tag reads as it is (the others
// expect their prefix in front).
class SoundRecordSeedsLabelled : public SoundTagRecordTest {};

TEST_F(SoundRecordSeedsLabelled, ReadByTheTweensTag) {
  ASSERT_NE(MakeTagged(plugin_ids::tween_generator, plugin_ids::sound_tag_tween), nullptr);
  const std::vector<std::uint8_t> record = sound_test::LabelledRecordWithEmptyLabels();
  KeepAsSeed("labelled", record);
  TagStream in(record);
  EXPECT_TRUE(tag_->GetNodeData()->Read(tag_, in.hf, 0));
  EXPECT_NE(SlotEntry(tag_, 0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Variants, SoundRecordSeeds, ::testing::ValuesIn(sound_test::Variants()),
                         sound_test::VariantName);

class SoundRecordReplay : public SoundTagRecordTest {};

TEST_F(SoundRecordReplay, KeptSeedsAndCrashesReadOrFailCleanly) {
  std::vector<std::filesystem::path> kept = FuzzInputsIn("sound_records");
  const std::vector<std::filesystem::path> crashes = FuzzInputsIn("sound_record_regressions");
  kept.insert(kept.end(), crashes.begin(), crashes.end());
  ASSERT_FALSE(kept.empty()) << "no kept inputs in " << VANTREL_FUZZ_INPUTS << "/sound_records";
  for (const auto& file : kept) {
    SCOPED_TRACE(file.string());
    ReadAsEverySoundTag(FuzzInputBytes(file));
    EXPECT_EQ(soundvartag_read_helper.head(), nullptr);
  }
}

}  // namespace
