// The store's records in scene-file streams: written once per stream, read
// back in this machine's byte order.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/hyperfile.h"
#include "my_standards/core/susi0_alloc.h"
#include "support/case_print.h"
#include "support/param_name.h"
#include "unit/object/sound/store/sound_store_fixture.h"

namespace {

using param_print::PrintTo;

// The longs a stream holds from its start, up to the first that is no long.
std::vector<LONG> LongsOf(HyperFile* written) {
  // Reads the written bytes through a separate reading stream, so the writer keeps its position;
  // ReadLong fails at the first value that is not a long, such as the sample block, and that ends
  // the list, while a null reading stream gives an empty one.
  HyperFile* reading = hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(written));
  std::vector<LONG> longs;
  LONG v = 0;
  while (reading && reading->ReadLong(&v)) longs.push_back(v);
  HyperFile::Free(reading);
  return longs;
}

// A stream that frees itself.
struct Stream {
  // Both constructors point the record's hf at the stream, so the slf_ calls and the test's own
  // ReadLong and WriteLong calls move through one shared position.
  Stream() : hf(hostctl::NewWritingHyperFile()) { rec.hf = hf; }
  explicit Stream(const std::vector<std::uint8_t>& bytes) : hf(hostctl::NewReadingHyperFile(bytes)) { rec.hf = hf; }
  ~Stream() { HyperFile::Free(hf); }
  // Copying is deleted because the destructor frees hf, and a copy would free it a second time.
  Stream(const Stream&) = delete;
  Stream& operator=(const Stream&) = delete;
  HyperFile* hf;
  TmyRecHyperFile rec;
};

// Tests the single-sound records of the shared save run against streams built by hand.
class SoundRecordTest : public SoundStoreTest {
 protected:
  // A stream holding one record of the given longs and sample bytes.
  static std::vector<std::uint8_t> Record(const std::vector<LONG>& longs, const std::vector<std::uint8_t>& bytes) {
    Stream s;
    // The record is laid out as longs followed by one memory block, and the block is written even
    // when empty, as in the FlagZero case.
    for (LONG v : longs) s.hf->WriteLong(v);
    s.hf->WriteMemory(bytes.data(), static_cast<LLONG>(bytes.size()));
    return hostctl::HyperFileBytes(s.hf);
  }
  // Hands the reader's result back through answer and copies byte_count bytes from out.samples
  // before freeing the host buffer, so a refused record shows up here as an empty vector.
  static std::vector<std::uint8_t> Read(const std::vector<std::uint8_t>& stream, LONG* answer) {
    Stream s(stream);
    Tmy_new_single_sound out;
    *answer = run_of_saves().slf_read_single_sound_A(s.rec, 0, sound_record_read_reason, out);
    std::vector<std::uint8_t> bytes(out.samples, out.samples + out.byte_count);
    HostOS_punkt_Ge_pfeil_Free(out.samples);
    return bytes;
  }
  // Every test here uses this one global save-run object, so the order of begin and end calls
  // carries over between the calls inside a test.
  static Tmy_new_single_sound_liste_first& run_of_saves() { return Tmy_new_single_sound_liste_first_save_run; }
};

TEST_F(SoundRecordTest, SecondSlotOnAnEntryWritesOnlyTheFlagZero) {
  const LONG index = AddRaw(MainList(), {1, -2});
  Stream s;
  EXPECT_EQ(run_of_saves().slf_write_single_sound_A(s.rec, index), 1);
  EXPECT_EQ(run_of_saves().slf_write_single_sound_A(s.rec, index), 1);
  // Two samples of two bytes each give the count 4; the second write of the same index in the same
  // stream adds only a flag 0, which LongsOf cannot reach behind the sample block.
  EXPECT_EQ(LongsOf(s.hf), (std::vector<LONG>{1, 17, 256, 4, 119}));  // then the samples, then 0
  Stream again(hostctl::HyperFileBytes(s.hf));
  Tmy_new_single_sound first;
  Tmy_new_single_sound second;
  // The reads must be paired with the writes in order: the first gets the four bytes and the
  // second gets only the flag. Ending at the stream's end shows that nothing was left unread.
  run_of_saves().slf_read_single_sound_A(again.rec, 0, sound_record_read_reason, first);
  run_of_saves().slf_read_single_sound_A(again.rec, 0, sound_record_read_reason, second);
  EXPECT_EQ(first.byte_count, 4);
  EXPECT_EQ(second.samples, nullptr);  // the flag 0 carries nothing
  EXPECT_TRUE(hostctl::HyperFileAtEnd(again.hf));
  HostOS_punkt_Ge_pfeil_Free(first.samples);
}

TEST_F(SoundRecordTest, EveryStreamCarriesTheSamplesOnce) {
  const LONG index = AddRaw(MainList(), {3});
  Stream a;
  Stream b;
  // Stream a holds its own full record, and writing to it does not stop b from receiving the
  // samples in its first write. In b the repeated write is only the flag, so b still lists five
  // longs.
  run_of_saves().slf_write_single_sound_A(a.rec, index);
  run_of_saves().slf_write_single_sound_A(b.rec, index);
  run_of_saves().slf_write_single_sound_A(b.rec, index);
  EXPECT_EQ(LongsOf(b.hf).front(), 1);
  EXPECT_EQ(LongsOf(b.hf).size(), 5U);
}

TEST_F(SoundRecordTest, SaveWhoseEndNeverCameDoesNotRobTheNextStream) {
  const LONG index = AddRaw(MainList(), {3, 4});
  // The stamps are 256 for the first save and 272 for the next, which joins the unfinished run;
  // the save run only counts as ended once the latest stamp's end arrives.
  const LONG stamp = run_of_saves().slf_begin_save();
  EXPECT_EQ(stamp, 256);
  Stream first;
  run_of_saves().slf_write_single_sound_A(first.rec, index);
  // No end for that save; the next one joins its run.
  EXPECT_EQ(run_of_saves().slf_begin_save(), 272);
  Stream second;
  run_of_saves().slf_write_single_sound_A(second.rec, index);
  EXPECT_EQ(LongsOf(second.hf).front(), 1);
  run_of_saves().slf_end_save(256);
  EXPECT_EQ(run_of_saves().saving, 1);  // only the latest save's end ends the run
  run_of_saves().slf_end_save(272);
  EXPECT_EQ(run_of_saves().saving, 0);
}

TEST_F(SoundRecordTest, EntryWithoutSamplesWritesTheShortRecord) {
  const LONG index = AddRaw(MainList(), {9});
  // Once the entry is emptied, the record shrinks to flag 1 and count 0, with no marker and no
  // block.
  MainEntry(index)->leermachen_modus_0();
  Stream s;
  run_of_saves().slf_write_single_sound_A(s.rec, index);
  EXPECT_EQ(LongsOf(s.hf), (std::vector<LONG>{1, 0}));
  // Index 77 is not an entry, so the call returns 0 and the stream still holds only the two longs.
  EXPECT_EQ(run_of_saves().slf_write_single_sound_A(s.rec, 77), 0);  // no such entry: nothing written
  EXPECT_EQ(LongsOf(s.hf).size(), 2U);
}

TEST_F(SoundRecordTest, BigEndianWriterMarksItsRecords) {
  const LONG index = AddRaw(MainList(), {3});
  // With the byte order forced, the writer ends its longs with 120 instead of 119, and a reader
  // that sees 120 swaps each byte pair.
  hostctl::ForceByteOrder(1);
  Stream s;
  run_of_saves().slf_write_single_sound_A(s.rec, index);
  EXPECT_EQ(LongsOf(s.hf).back(), 120);
}

struct ReadCase {
  const char* name;
  std::vector<LONG> longs;  // the record's longs before its memory block
  std::vector<std::uint8_t> bytes;
  LONG answer;
  std::vector<std::uint8_t> samples;  // what the caller receives
};

class SoundRecordReadTest : public SoundRecordTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(SoundRecordReadTest, ReaderHandsOutSamplesOfWellFormedRecordsOnly) {
  const ReadCase& c = GetParam();
  // The answer starts at 5 so that a reader which never sets it cannot pass for 0 or -1.
  LONG answer = 5;
  EXPECT_EQ(Read(Record(c.longs, c.bytes), &answer), c.samples);
  EXPECT_EQ(answer, c.answer);
  EXPECT_TRUE(Entries(Tmy_new_single_sound_liste_first_record).empty());  // the store is not changed
}

// The refusals cover a count of 6 for a 4-byte block, an odd count of 3 when samples are two-byte
// words, a negative count, 255 in the third long, and a record cut off after three longs; the swap
// turns 1,2,3,4 into 2,1,4,3.
INSTANTIATE_TEST_SUITE_P(
    Records, SoundRecordReadTest,
    ::testing::Values(ReadCase{"NativeMarker", {1, 17, 256, 4, 119}, {1, 2, 3, 4}, 0, {1, 2, 3, 4}},
                      ReadCase{"OtherMarkerSwapsBytes", {1, 17, 256, 4, 120}, {1, 2, 3, 4}, 0, {2, 1, 4, 3}},
                      ReadCase{"FlagZero", {0}, {}, 0, {}},
                      ReadCase{"NoSamples", {1, 0}, {}, 0, {}},
                      ReadCase{"CountBeyondTheBlock", {1, 17, 256, 6, 119}, {1, 2, 3, 4}, -1, {}},
                      ReadCase{"OddCount", {1, 17, 256, 3, 119}, {1, 2, 3}, -1, {}},
                      ReadCase{"NegativeCount", {1, 17, 256, -4, 119}, {1, 2, 3, 4}, -1, {}},
                      ReadCase{"OtherKind", {1, 17, 255, 4, 119}, {1, 2, 3, 4}, -1, {}},
                      ReadCase{"CutShort", {1, 17, 256}, {}, -1, {}}),
    ParamName());

// Host memory the reading of a stream took at most beyond what it held
// before.
std::int64_t PeakWhileReading(const std::vector<std::uint8_t>& stream, LONG* answer,
                              std::vector<std::uint8_t>* samples, bool labelled = false) {
  HyperFile* hf = hostctl::NewReadingHyperFile(stream);
  TmyRecHyperFile rec;
  rec.hf = hf;
  rec.labelled = labelled ? 1 : 0;
  Tmy_new_single_sound out;
  // Subtracting the live bytes held before the read from a freshly reset peak gives the most extra
  // host memory held at any point during the read.
  const std::int64_t before = hostctl::GetAllocStats().live_bytes;
  hostctl::ResetPeakLiveBytes();
  *answer = Tmy_new_single_sound_liste_first_save_run.slf_read_single_sound_A(rec, 0, sound_record_read_reason, out);
  const std::int64_t peak = hostctl::GetAllocStats().peak_live_bytes - before;
  samples->assign(out.samples, out.samples + out.byte_count);
  HostOS_punkt_Ge_pfeil_Free(out.samples);
  HyperFile::Free(hf);
  return peak;
}

// A record whose block is far longer than its count says is refused before
// the block is read: reading it costs no more than the count.
TEST_F(SoundRecordTest, ABlockLongerThanTheCountIsRefusedUnread) {
  // The block is 4 MiB while the count says 2, so staying under 64 KiB proves that the block was
  // never loaded.
  const std::vector<std::uint8_t> block(std::size_t{4} << 20, 7);
  LONG answer = 5;
  std::vector<std::uint8_t> samples;
  const std::int64_t peak = PeakWhileReading(Record({1, 17, 256, 2, 119}, block), &answer, &samples);
  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(samples.empty());
  EXPECT_LT(peak, 64 << 10);
  EXPECT_TRUE(Entries(Tmy_new_single_sound_liste_first_record).empty());
}

// The labels of the older form are dropped unread, however long.
TEST_F(SoundRecordTest, LongLabelsCostNoMemory) {
  const std::vector<std::uint8_t> label(std::size_t{4} << 20, 'x');
  Stream w;
  auto group_a = [&] {
    w.hf->WriteLong(5);
    w.hf->WriteMemory(label.data(), static_cast<LLONG>(label.size()));
    w.hf->WriteLong(6);
  };
  group_a();
  // The record carries three 4 MiB labels in all; a peak under 64 KiB shows they are skipped
  // rather than buffered.
  for (LONG v : {1, 0, 17}) w.hf->WriteLong(v);
  group_a();
  for (LONG v : {256, 0, 2, 0, 119}) w.hf->WriteLong(v);
  const std::uint8_t sample[] = {7, 8};
  w.hf->WriteMemory(sample, 2);
  w.hf->WriteLong(5);
  w.hf->WriteMemory(label.data(), static_cast<LLONG>(label.size()));
  LONG answer = 5;
  std::vector<std::uint8_t> samples;
  const std::int64_t peak = PeakWhileReading(hostctl::HyperFileBytes(w.hf), &answer, &samples, true);
  EXPECT_EQ(answer, 0);
  EXPECT_EQ(samples, (std::vector<std::uint8_t>{7, 8}));
  EXPECT_LT(peak, 64 << 10);
}

TEST_F(SoundRecordTest, OtherReasonReadsNothing) {
  Stream s(Record({1, 17, 256, 2, 119}, {1, 2}));
  Tmy_new_single_sound out;
  // With any reason other than sound_record_read_reason, the reader returns 0 and consumes
  // nothing, so the next long read here is still the flag 1.
  EXPECT_EQ(run_of_saves().slf_read_single_sound_A(s.rec, 0, 0x74656D71, out), 0);
  LONG flag = 0;
  EXPECT_TRUE(s.hf->ReadLong(&flag));
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(out.samples, nullptr);
}

TEST_F(SoundRecordTest, LabelledRecordIsReadAroundItsLabels) {
  Stream w;
  const std::uint8_t label[] = {'x', 0};
  auto group_a = [&] {
    w.hf->WriteLong(5);
    w.hf->WriteMemory(label, 2);
    w.hf->WriteLong(6);
  };
  group_a();
  w.hf->WriteLong(1);
  w.hf->WriteLong(0);
  w.hf->WriteLong(17);
  group_a();
  // The marker 120 makes the two stored bytes 7,8 come back as 8,7, and the trailing group of a 5
  // followed by an empty label is consumed too, which is why the stream ends up at its end.
  for (LONG v : {256, 0, 2, 0, 120}) w.hf->WriteLong(v);
  const std::uint8_t sample[] = {7, 8};
  w.hf->WriteMemory(sample, 2);
  w.hf->WriteLong(5);
  w.hf->WriteMemory(label, 0);
  Stream r(hostctl::HyperFileBytes(w.hf));
  r.rec.labelled = 1;
  Tmy_new_single_sound out;
  EXPECT_EQ(run_of_saves().slf_read_single_sound_A(r.rec, 0, sound_record_read_reason, out), 0);
  ASSERT_EQ(out.byte_count, 2);
  EXPECT_EQ(out.samples[0], 8);
  EXPECT_EQ(out.samples[1], 7);
  EXPECT_TRUE(hostctl::HyperFileAtEnd(r.hf));
  HostOS_punkt_Ge_pfeil_Free(out.samples);
}

TEST(CopyWordArrTest, CopiesWholeWordsOnly) {
  const char src[] = {1, 2, 3, 4, 5};
  char dst[] = {0, 0, 0, 0, 9};
  // Given 5 bytes, only the two whole words are swapped into dst, so dst's fifth byte keeps its 9.
  copy_wordarr(src, dst, 5, 1);
  EXPECT_EQ(std::vector<char>(dst, dst + 5), (std::vector<char>{2, 1, 4, 3, 9}));
}

}  // namespace
