// The version prefix every sound variation tag but the tween's writes in
// front of its record: written, checked on reading, and a failing stream
// reported by Write.
#include <gtest/gtest.h>

#include <vector>

#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/sound/tag/sound_tag_record_fixture.h"

namespace {

using param_print::PrintTo;
using sound_test::BytesOf;
using sound_test::kFilr;
using sound_test::KnownSamples;
using sound_test::RecordWriter;
using sound_test::SoundTagRecordTest;
using sound_test::TagStream;
using sound_test::VariantCase;

// Runs over every variant tag. HasPrefix is false only for the tween's tag, whose record starts
// directly with kFilr.
class VariantRecord : public SoundTagRecordTest, public ::testing::WithParamInterface<VariantCase> {
 protected:
  bool HasPrefix() const { return GetParam().tag != plugin_ids::sound_tag_tween; }
  // The values the tag writes with one sound in slot 2.
  static constexpr std::int64_t kValuesWithPrefix = 4 + 3 + 2 + 6 + 7;
};

// Writes a tag holding one sound in slot 2, checks the prefix bytes, then reads the record into a
// fresh tag.
TEST_P(VariantRecord, WritesItsPrefixAndReadsItsSlotsBack) {
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  Fill(tag_, 2, AddRaw(MainList(), KnownSamples()), true);
  TagStream out;
  ASSERT_TRUE(tag_->GetNodeData()->Write(tag_, out.hf));
  // peek reads a copy of the written bytes, so out stays whole for the read further down.
  TagStream peek(out.Bytes());
  LONG first = 0;
  ASSERT_TRUE(peek.hf->ReadLong(&first));
  EXPECT_EQ(first, HasPrefix() ? -1 : kFilr);
  if (HasPrefix()) {
    LONG version = 0;
    String text;
    LONG end = 0;
    // The prefix is a version of 1, a text and an end marker of 0x1000000, and VariantPrefix shows
    // a change to any of them refuses the record.
    ASSERT_TRUE(peek.hf->ReadLong(&version) && peek.hf->ReadString(&text) && peek.hf->ReadLong(&end));
    EXPECT_EQ(version, 1);
    EXPECT_EQ(text.str(), "test-Part");
    EXPECT_EQ(end, 0x1000000);
  }

  // A fresh store and tag, so the read cannot lean on the state the write left behind.
  ResetStore();
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  TagStream in(out.Bytes());
  ASSERT_TRUE(tag_->GetNodeData()->Read(tag_, in.hf, 0));
  EndLoad(tag_);
  // The read must consume every byte that was written, no more and no fewer.
  EXPECT_TRUE(hostctl::HyperFileAtEnd(in.hf));
  ASSERT_NE(SlotEntry(tag_, 2), nullptr);
  EXPECT_EQ(Samples(SlotEntry(tag_, 2)), KnownSamples());
}

TEST_P(VariantRecord, AStreamFailingAtAnyValueFailsTheWrite) {
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  Fill(tag_, 2, AddRaw(MainList(), KnownSamples()), true);
  // With the prefix the tag writes 22 values, and the tween's tag writes 18. Failing after at
  // values must fail Write for each at below that count. Only at equal to the count succeeds: for
  // the tween, 0 to 17 fail and 18 succeeds.
  const std::int64_t values = kValuesWithPrefix - (HasPrefix() ? 0 : 4);
  for (std::int64_t at = 0; at <= values; ++at) {
    SCOPED_TRACE(at);
    TagStream out;
    hostctl::FailHyperFileWriteAfter(at);
    EXPECT_EQ(tag_->GetNodeData()->Write(tag_, out.hf) != FALSE, at == values);
    // -1 turns the failure off, so the next stream in the loop, and later tests, write normally.
    hostctl::FailHyperFileWriteAfter(-1);
  }
}

// What builds wrote before the tags kept a record: no byte at all. The tag
// reads as one without sounds and leaves what its slots held alone.
TEST_P(VariantRecord, ARecordOfNoBytesReadsAsATagWithoutSounds) {
  ASSERT_NE(MakeTagged(GetParam().generator, GetParam().tag), nullptr);
  const LONG entry = AddRaw(MainList(), KnownSamples());
  Fill(tag_, 2, entry, true);
  // A stream of no bytes at all. Read must answer TRUE and leave the stream without an error.
  TagStream in(std::vector<std::uint8_t>{});
  EXPECT_TRUE(tag_->GetNodeData()->Read(tag_, in.hf, 0));
  EXPECT_EQ(in.hf->GetError(), HYPERFILE_OK);
  // Slot 2 keeps the entry Fill gave it, and that entry's usage stays at 1, so reading nothing
  // neither drops nor adds a use.
  EXPECT_EQ(Core().eval_settings.slot_index[2], entry);
  EXPECT_EQ(MainEntry(entry)->usage, 1);
  for (LONG k : {0, 1, 3, 4, 5, 6, 7}) EXPECT_EQ(Core().eval_settings.slot_index[k], -1) << k;
}

INSTANTIATE_TEST_SUITE_P(Variants, VariantRecord, ::testing::ValuesIn(sound_test::Variants()), sound_test::VariantName);

// One prefix to read: its four fields, and whether the record must be accepted.
struct PrefixCase {
  const char* name;
  LONG start;
  LONG version;
  const char* text;
  LONG end;
  bool read;
};

class VariantPrefix : public SoundTagRecordTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(VariantPrefix, IsReadOnlyAsWritten) {
  ASSERT_NE(MakeSweepTag(), nullptr);
  const PrefixCase& c = GetParam();
  RecordWriter w;
  // The case's prefix, followed by the same record body the tween's test below reads without a
  // prefix.
  w.Longs({c.start, c.version}).Text(c.text).Long(c.end);
  w.Longs({kFilr, 1, 1, 1, 7, 1, 17, 256, 8, 119}).Memory(BytesOf(KnownSamples())).EmptySlots(7);
  TagStream in(w.Bytes());
  EXPECT_EQ(tag_->GetNodeData()->Read(tag_, in.hf, 0) != FALSE, c.read);
  // An accepted record fills a slot. A refused one must leave every slot empty.
  EXPECT_EQ(AllSlotsEmpty(tag_), !c.read);
}

// Each refused case changes exactly one field of the accepted prefix.
INSTANTIATE_TEST_SUITE_P(Prefixes, VariantPrefix,
                         ::testing::Values(PrefixCase{"AsWritten", -1, 1, "test-Part", 0x1000000, true},
                                           PrefixCase{"OtherStart", 0, 1, "test-Part", 0x1000000, false},
                                           PrefixCase{"OtherVersion", -1, 2, "test-Part", 0x1000000, false},
                                           PrefixCase{"OtherText", -1, 1, "test-Parts", 0x1000000, false},
                                           PrefixCase{"OtherEnd", -1, 1, "test-Part", 0x1000001, false}),
                         ParamName());

TEST_F(SoundTagRecordTest, TheTweensTagReadsARecordWithoutPrefix) {
  ASSERT_NE(MakeTagged(plugin_ids::tween_generator, plugin_ids::sound_tag_tween), nullptr);
  RecordWriter w;
  w.Longs({kFilr, 1, 1, 1, 7, 1, 17, 256, 8, 119}).Memory(BytesOf(KnownSamples())).EmptySlots(7);
  TagStream in(w.Bytes());
  EXPECT_TRUE(tag_->GetNodeData()->Read(tag_, in.hf, 0));
  // Read without a prefix, the sound lands in slot 0.
  EXPECT_NE(SlotEntry(tag_, 0), nullptr);
}

}  // namespace
