// The sound variation tag's scene-file record: sounds carried once per
// stream, rebuilt on one store entry after the store was reset, malformed
// records refused whole, and the per-load chain kept to one stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/scene_file.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/sound/tag/sound_tag_record_fixture.h"

namespace {

using param_print::PrintTo;
using sound_test::BytesOf;
using sound_test::ChannelOn;
using sound_test::kFild;
using sound_test::kFilr;
using sound_test::KnownSamples;
using sound_test::RecordWriter;
using sound_test::SoundTagRecordTest;
using sound_test::TagStream;

// The longs a stream holds from its start, up to the first value that is no long.
std::vector<LONG> LeadingLongs(const std::vector<std::uint8_t>& bytes) {
  TagStream s(bytes);
  std::vector<LONG> longs;
  LONG v = 0;
  while (s.hf->ReadLong(&v)) longs.push_back(v);
  return longs;
}

// The sound tags of a document's top-level objects, in their order.
std::vector<BaseTag*> SoundTagsOf(BaseDocument* doc) {
  std::vector<BaseTag*> tags;
  for (BaseObject* op = doc->GetFirstObject(); op; op = op->GetNext()) {
    for (BaseTag* tag = op->GetFirstTag(); tag; tag = tag->GetNext()) {
      if (check_is_soundtag(tag->GetType())) tags.push_back(tag);
    }
  }
  return tags;
}

struct DocumentFree {
  void operator()(BaseDocument* doc) const { BaseDocument::Free(doc); }
};
using DocumentPtr = std::unique_ptr<BaseDocument, DocumentFree>;

// The document as its scene file holds it; empty when it cannot be written.
std::vector<std::uint8_t> SceneFileOf(BaseDocument* doc) {
  HyperFile* out = hostctl::NewWritingHyperFile();
  std::string error;
  const bool written = hostctl::WriteDocument(doc, out, &error);
  EXPECT_TRUE(written) << error;
  std::vector<std::uint8_t> file = written ? hostctl::HyperFileBytes(out) : std::vector<std::uint8_t>();
  HyperFile::Free(out);
  return file;
}

// A scene file loaded into a new document, with the sound tags of its
// top-level objects.
struct LoadedScene {
  DocumentPtr doc;
  std::vector<BaseTag*> tags;
};

// Loads `file` into `loaded`; a failure saying why when it does not load or
// its top-level objects carry another number of sound tags than `tag_count`.
testing::AssertionResult LoadScene(const std::vector<std::uint8_t>& file, std::size_t tag_count,
                                   LoadedScene& loaded) {
  HyperFile* in = hostctl::NewReadingHyperFile(file);
  std::string error;
  loaded.doc.reset(hostctl::ReadDocument(in, &error));
  HyperFile::Free(in);
  if (!loaded.doc) return testing::AssertionFailure() << "the scene file does not load: " << error;
  loaded.tags = SoundTagsOf(loaded.doc.get());
  if (loaded.tags.size() != tag_count) {
    return testing::AssertionFailure() << loaded.tags.size() << " sound tags instead of " << tag_count;
  }
  return testing::AssertionSuccess();
}

TEST_F(SoundTagRecordTest, ATagWithoutSoundsWritesTheHeaderAndEightEmptySlots) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream s;
  ASSERT_TRUE(Core().SoundVarTag::Write(tag_, s.hf));
  EXPECT_EQ(LeadingLongs(s.Bytes()), (std::vector<LONG>{kFilr, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(SoundTagRecordTest, TwoTagsOnOneEntryInOneStreamCarryTheSamplesOnceAndReadBackOntoOneEntry) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  BaseTag* other = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  ASSERT_NE(other, nullptr);
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 0, entry, true);
  Fill(other, 2, entry, false);
  TagStream out;
  ASSERT_TRUE(Core().SoundVarTag::Write(tag_, out.hf));
  ASSERT_TRUE(Core(other).SoundVarTag::Write(other, out.hf));
  // The first tag: slot 0 with the samples; the second: slots 0 and 1 empty,
  // then slot 2 with the index and the flag 0 only.
  const std::vector<LONG> first = {kFilr, 1, 1, 1, entry, 1, 17, 256, 8, 119};
  EXPECT_EQ(LeadingLongs(out.Bytes()), first);
  TagStream in(out.Bytes());
  std::vector<LONG> rest;
  LONG v = 0;
  void* block = nullptr;
  LLONG size = 0;
  for (size_t i = 0; i < first.size(); ++i) in.hf->ReadLong(&v);
  ASSERT_TRUE(in.hf->ReadMemory(&block, &size));
  HostOS_punkt_Ge_pfeil_Free(block);
  while (in.hf->ReadLong(&v)) rest.push_back(v);
  EXPECT_EQ(rest, (std::vector<LONG>{0, 0, 0, 0, 0, 0, 0, kFilr, 1, 1, 0, 0, 1, entry, 0, 0, 0, 0, 0, 0}));

  ResetStore();
  ASSERT_NE(MakeSweepTag(), nullptr);
  BaseTag* second = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  TagStream again(out.Bytes());
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, again.hf, 0));
  ASSERT_TRUE(Core(second).SoundVarTag::Read(second, again.hf, 0));
  EndLoad(tag_);
  EXPECT_TRUE(hostctl::HyperFileAtEnd(again.hf));
  Tmy_new_single_sound_info* read = SlotEntry(tag_, 0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SlotEntry(second, 2), read);
  EXPECT_EQ(read->usage, 2);
  EXPECT_EQ(Samples(read), KnownSamples());
  EXPECT_EQ(Core(second).sound_data.has_sound, 1);
  EXPECT_EQ(soundvartag_read_helper.head(), nullptr);
}

TEST_F(SoundTagRecordTest, TheSameEntryInTwoSlotsOfOneTagIsWrittenOnceInTheLowerSlot) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 3, entry, true);
  Fill(tag_, 5, entry, true);
  TagStream out;
  ASSERT_TRUE(Core().SoundVarTag::Write(tag_, out.hf));
  ResetStore();
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(out.Bytes());
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  EndLoad(tag_);
  ASSERT_NE(SlotEntry(tag_, 3), nullptr);
  EXPECT_EQ(SlotEntry(tag_, 5), SlotEntry(tag_, 3));
  EXPECT_EQ(SlotEntry(tag_, 3)->usage, 2);
}

// A document with two tags sharing an entry, one slot on and one off, saved
// and loaded again after the store was reset (module end and restart).
TEST_F(SoundTagRecordTest, ASavedDocumentLoadsBothSlotsOntoOneNewEntryWithTheirOnStates) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  BaseTag* other = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  ASSERT_NE(other, nullptr);
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 0, entry, true);
  Fill(other, 1, entry, false);
  const std::vector<std::uint8_t> file = SceneFileOf(scene_->doc());
  scene_.reset();
  ResetStore();

  LoadedScene loaded;
  ASSERT_TRUE(LoadScene(file, 2, loaded));
  const std::vector<BaseTag*>& tags = loaded.tags;
  Tmy_new_single_sound_info* read = SlotEntry(tags[0], 0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(SlotEntry(tags[1], 1), read);
  EXPECT_EQ(read->usage, 2);
  EXPECT_EQ(Samples(read), KnownSamples());
  EXPECT_TRUE(Bc(tags[0]).GetBool(ChannelOn(0), FALSE));
  EXPECT_FALSE(Bc(tags[1]).GetBool(ChannelOn(1), TRUE));
  EXPECT_EQ(Core(tags[1]).eval_settings.slot_on[1], 0);
  EXPECT_EQ(soundvartag_read_helper.head(), nullptr);  // the message after the load ended the chain
}

// Noise of n samples from a seed, so that two sounds differ.
std::vector<WORD> Noise(std::size_t n, std::uint32_t seed) {
  std::vector<WORD> samples(n);
  for (WORD& w : samples) {
    seed = seed * 69069U + 1U;
    w = static_cast<WORD>(seed >> 16U);
  }
  return samples;
}

// A load holds the record's samples once, in the store entries they are read
// into, and beside them only the evaluated sound: no second copy of the
// samples on their way into the store, and no whole float sum of sounds
// whose gains are constant.
TEST_F(SoundTagRecordTest, ALoadHoldsTheSamplesOnceBesideTheSum) {
  constexpr std::size_t kSamples = std::size_t{1} << 21;  // two sounds of 4 MB
  ASSERT_NE(MakeSweepTag(), nullptr);
  Fill(tag_, 0, AddRaw(MainList(), Noise(kSamples, 3)), true);
  Fill(tag_, 1, AddRaw(MainList(), Noise(kSamples, 4)), true);
  const std::vector<std::uint8_t> file = SceneFileOf(scene_->doc());
  scene_.reset();
  ResetStore();

  hostctl::ResetPeakLiveBytes();
  const std::int64_t before = hostctl::GetAllocStats().live_bytes;
  LoadedScene loaded;
  ASSERT_TRUE(LoadScene(file, 1, loaded));
  const std::int64_t peak = hostctl::GetAllocStats().peak_live_bytes - before;
  ASSERT_EQ(Samples(SlotEntry(loaded.tags[0], 1)), Noise(kSamples, 4));
  ASSERT_EQ(Core(loaded.tags[0]).evaluated_sound_made, 1);
  const auto record_bytes = static_cast<std::int64_t>(2 * kSamples * sizeof(WORD));
  EXPECT_LT(peak, 2 * record_bytes);
}

// Records that are not whole or not well-formed: each is refused as a whole.
struct BadRecordCase {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
};

// A record whose slot 0 holds the known samples under the given values.
std::vector<std::uint8_t> SlotZeroRecord(std::initializer_list<LONG> head, std::initializer_list<LONG> sound,
                                         const std::vector<std::uint8_t>& samples) {
  RecordWriter w;
  w.Longs(head).Longs({1, 7}).Longs(sound).Memory(samples).EmptySlots(7);
  return w.Bytes();
}

const BadRecordCase kBadRecords[] = {
    {"WrongMagic",
     [] {
       return SlotZeroRecord({0x78787878, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples()));
     }},
    {"WrongVersion",
     [] {
       return SlotZeroRecord({kFilr, 2, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples()));
     }},
    {"ByteCountAboveTheBlock",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 10, 119}, BytesOf(KnownSamples()));
     }},
    {"ByteCountBelowTheBlock",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 6, 119}, BytesOf(KnownSamples()));
     }},
    {"OddByteCount",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 3, 119}, {1, 2, 3});
     }},
    {"NegativeByteCount",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, -2, 119}, {});
     }},
    {"KindOtherThanSamples",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 300, 8, 119}, BytesOf(KnownSamples()));
     }},
    {"ByteOrderMarkerOfNeitherOrder",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 121}, BytesOf(KnownSamples()));
     }},
    {"ByteOrderMarkerZero",
     [] {
       return SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 0}, BytesOf(KnownSamples()));
     }},
    {"NegativeIndex",
     [] {
       RecordWriter w;
       w.Longs({kFilr, 1, 1, 1, -1, 1, 17, 256, 8, 119}).Memory(BytesOf(KnownSamples())).EmptySlots(7);
       return w.Bytes();
     }},
    {"SlotNeitherEmptyNorFilled",
     [] {
       RecordWriter w;
       w.Longs({kFilr, 1, 1, 2}).EmptySlots(7);
       return w.Bytes();
     }},
    {"CutAfterTheByteCount",
     [] {
       RecordWriter w;
       w.Longs({kFilr, 1, 1, 1, 7, 1, 17, 256, 8});
       return w.Bytes();
     }},
    {"CutInsideTheSamples",
     [] {
       std::vector<std::uint8_t> bytes = SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples()));
       RecordWriter tail;
       tail.EmptySlots(7);
       bytes.resize(bytes.size() - tail.Bytes().size() - 3);
       return bytes;
     }},
    {"CutBeforeTheLastSlot",
     [] {
       std::vector<std::uint8_t> bytes = SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples()));
       RecordWriter one;
       one.EmptySlots(1);
       bytes.resize(bytes.size() - one.Bytes().size());
       return bytes;
     }},
};

class BadSoundRecord : public SoundTagRecordTest, public ::testing::WithParamInterface<BadRecordCase> {};

TEST_P(BadSoundRecord, IsRefusedAndLeavesEverySlotEmpty) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(GetParam().bytes());
  EXPECT_FALSE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  EXPECT_TRUE(AllSlotsEmpty(tag_));
  EXPECT_EQ(Core().sound_data.has_sound, 0);
  for (const Tmy_new_single_sound_info* entry : Entries(Tmy_new_single_sound_liste_first_record)) {
    EXPECT_LE(entry->usage, 0);
  }
  EXPECT_EQ(soundvartag_read_helper.head(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Records, BadSoundRecord, ::testing::ValuesIn(kBadRecords), ParamName());

TEST_F(SoundTagRecordTest, TheWellFormedRecordTheBadOnesAreMadeFromIsRead) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples())));
  EXPECT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  ASSERT_NE(SlotEntry(tag_, 0), nullptr);
  EXPECT_EQ(Samples(SlotEntry(tag_, 0)), KnownSamples());
}

// The older labelled form, with label blocks of no bytes at all: nothing may
// be written into a block that is not there.
TEST_F(SoundTagRecordTest, ALabelledRecordWithEmptyLabelBlocksIsRead) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(sound_test::LabelledRecordWithEmptyLabels());
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  EXPECT_TRUE(hostctl::HyperFileAtEnd(in.hf));
  ASSERT_NE(SlotEntry(tag_, 0), nullptr);
  EXPECT_EQ(Samples(SlotEntry(tag_, 0)), KnownSamples());
}

// A reference (flag 0) may only borrow samples carried earlier in its own
// stream: a load that never got its closing message lends nothing.
TEST_F(SoundTagRecordTest, TwoLoadsWithoutTheMessageAfterLoadingShareNothing) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  BaseTag* other = (*scene_)["Other"]->MakeTag(plugin_ids::sound_tag_sweep);
  TagStream first(SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples())));
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, first.hf, 0));
  ASSERT_NE(SlotEntry(tag_, 0), nullptr);

  RecordWriter reference;
  reference.Longs({kFilr, 1, 1, 1, 7, 0}).EmptySlots(7);
  TagStream second(reference.Bytes());
  EXPECT_TRUE(Core(other).SoundVarTag::Read(other, second.hf, 0));
  EXPECT_TRUE(AllSlotsEmpty(other));
  EXPECT_EQ(SlotEntry(tag_, 0)->usage, 1);
}

TEST_F(SoundTagRecordTest, AReferenceWithNoEarlierSamplesInItsStreamLeavesTheSlotEmpty) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  RecordWriter reference;
  reference.Longs({kFilr, 1, 1, 1, 7, 0}).EmptySlots(7);
  TagStream in(reference.Bytes());
  EXPECT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  EXPECT_TRUE(AllSlotsEmpty(tag_));
}

TEST_F(SoundTagRecordTest, ARecordFromTheOtherByteOrderIsReadWithItsBytesExchanged) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 4, 120}, {0x12, 0x34, 0x56, 0x78}));
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  ASSERT_NE(SlotEntry(tag_, 0), nullptr);
  EXPECT_EQ(Samples(SlotEntry(tag_, 0)), (std::vector<WORD>{0x1234, 0x5678}));
}

// A scene file whose sound tag record has no bytes, as builds wrote before
// the tags kept a record, loads whole; the tag has no sounds.
TEST_F(SoundTagRecordTest, ASceneFileWithARecordOfNoBytesLoads) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream record;
  ASSERT_TRUE(tag_->GetNodeData()->Write(tag_, record.hf));
  const std::vector<std::uint8_t> own = record.Bytes();
  std::vector<std::uint8_t> file = SceneFileOf(scene_->doc());
  // The record is stored as a block: its length, then its bytes.
  const auto at = std::search(file.begin(), file.end(), own.begin(), own.end());
  ASSERT_NE(at, file.end());
  const std::size_t start = static_cast<std::size_t>(at - file.begin());
  LLONG length = 0;
  ASSERT_GE(start, sizeof length);
  std::memcpy(&length, file.data() + start - sizeof length, sizeof length);
  ASSERT_EQ(length, static_cast<LLONG>(own.size()));
  length = 0;
  std::memcpy(file.data() + start - sizeof length, &length, sizeof length);
  file.erase(file.begin() + static_cast<std::ptrdiff_t>(start),
             file.begin() + static_cast<std::ptrdiff_t>(start + own.size()));
  scene_.reset();
  ResetStore();

  LoadedScene loaded;
  ASSERT_TRUE(LoadScene(file, 1, loaded));
  const std::vector<BaseTag*>& tags = loaded.tags;
  EXPECT_TRUE(AllSlotsEmpty(tags[0]));
  EXPECT_EQ(Core(tags[0]).sound_data.has_sound, 0);
}

TEST_F(SoundTagRecordTest, TheMessageAfterAMergeEndsTheLoadToo) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  TagStream in(SlotZeroRecord({kFilr, 1, 1}, {1, 17, 256, 8, 119}, BytesOf(KnownSamples())));
  ASSERT_TRUE(Core().SoundVarTag::Read(tag_, in.hf, 0));
  ASSERT_NE(soundvartag_read_helper.head(), nullptr);
  DocumentInfo merged{MSG_DOCUMENTINFO_TYPE_MERGE, tag_->GetDocument()};
  EXPECT_FALSE(Core().SoundVarTag::Message(tag_, MSG_DOCUMENTINFO, &merged));
  EXPECT_EQ(soundvartag_read_helper.head(), nullptr);
  EXPECT_EQ(soundvartag_read_helper.read_count(), 0);
}

}  // namespace
