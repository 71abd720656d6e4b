/*
 * Tests the tagged value stream: a writing stream from hostctl fills a byte vector, and a reading
 * stream over those bytes must give back each value in the same order and of the same kind. The
 * first failure (wrong kind, end of data, bad length, I/O) is kept as the stream's error, and
 * every later call then fails too. Other tests cut the bytes at every position, corrupt a length,
 * use a real temporary file, and make Alloc's allocations fail one at a time. The rest compare
 * serials and inject write failures through a count that outlives a single stream.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "failing_new.h"
#include "hostctl/host.h"
#include "hostctl/hyperfile.h"

namespace {

// Lets unique_ptr release a stream through HyperFile::Free, the call the tests pair with Alloc and
// the hostctl constructors.
struct HfDeleter {
  void operator()(HyperFile* hf) const { HyperFile::Free(hf); }
};
using HfPtr = std::unique_ptr<HyperFile, HfDeleter>;

// Writes one value of each kind in a fixed order and returns the raw bytes; the reading tests
// depend on this exact order. The values include the edge cases -1, 0x7fffffff, a 64-bit value
// past 32 bits and an empty memory block.
std::vector<std::uint8_t> WriteAll() {
  HfPtr hf(hostctl::NewWritingHyperFile());
  EXPECT_TRUE(hf->WriteLong(-1));
  EXPECT_TRUE(hf->WriteLong(0x7fffffff));
  EXPECT_TRUE(hf->WriteLLong(LLONG{1} << 40));
  EXPECT_TRUE(hf->WriteBool(TRUE));
  EXPECT_TRUE(hf->WriteReal(0.125));
  EXPECT_TRUE(hf->WriteVector(LVector(1, 2, 3)));
  EXPECT_TRUE(hf->WriteMatrix(MatrixMove({4, 5, 6}) * MatrixRotZ(0.3)));
  // The time is 29 frames at 25 per second, so the read side checks it by asking for the frame at
  // that same rate.
  EXPECT_TRUE(hf->WriteTime(BaseTime(29, 25)));
  EXPECT_TRUE(hf->WriteString("test-text"));
  EXPECT_TRUE(hf->WriteFilename(Filename("/a/b.wav")));
  // A null pointer with size zero is written as an empty block and reads back as a null pointer
  // with size 0.
  EXPECT_TRUE(hf->WriteMemory(nullptr, 0));
  EXPECT_TRUE(hf->WriteMemory("xyz", 3));
  return hostctl::HyperFileBytes(hf.get());
}

TEST(HyperFileTest, EveryValueKindRoundTrips) {
  HfPtr hf(hostctl::NewReadingHyperFile(WriteAll()));
  LONG l = 0;
  ASSERT_TRUE(hf->ReadLong(&l));
  EXPECT_EQ(l, -1);
  ASSERT_TRUE(hf->ReadLong(&l));
  EXPECT_EQ(l, 0x7fffffff);
  LLONG ll = 0;
  ASSERT_TRUE(hf->ReadLLong(&ll));
  EXPECT_EQ(ll, LLONG{1} << 40);
  Bool b = FALSE;
  ASSERT_TRUE(hf->ReadBool(&b));
  EXPECT_EQ(b, TRUE);
  Real r = 0;
  ASSERT_TRUE(hf->ReadReal(&r));
  EXPECT_EQ(r, 0.125);
  LVector v;
  ASSERT_TRUE(hf->ReadVector(&v));
  EXPECT_EQ(v, LVector(1, 2, 3));
  LMatrix m;
  ASSERT_TRUE(hf->ReadMatrix(&m));
  EXPECT_EQ(m, MatrixMove({4, 5, 6}) * MatrixRotZ(0.3));
  BaseTime t;
  ASSERT_TRUE(hf->ReadTime(&t));
  EXPECT_EQ(t.GetFrame(25), 29);
  String s;
  ASSERT_TRUE(hf->ReadString(&s));
  EXPECT_EQ(s, String("test-text"));
  Filename f;
  ASSERT_TRUE(hf->ReadFilename(&f));
  EXPECT_EQ(f, Filename("/a/b.wav"));
  // mem and size start as non-null and negative so that the checks prove ReadMemory overwrites
  // both for an empty block.
  void* mem = reinterpret_cast<void*>(1);
  LLONG size = -1;
  ASSERT_TRUE(hf->ReadMemory(&mem, &size));
  EXPECT_EQ(mem, nullptr);
  EXPECT_EQ(size, 0);
  ASSERT_TRUE(hf->ReadMemory(&mem, &size));
  ASSERT_EQ(size, 3);
  EXPECT_EQ(std::memcmp(mem, "xyz", 3), 0);
  // The block handed out by ReadMemory belongs to the caller and is released through the host
  // table's Free.
  hostctl::OsTable()->Free(mem);
  EXPECT_EQ(hf->GetError(), HYPERFILE_OK);
  // Reading past the last value fails with end of file, which is an error distinct from wrong
  // type.
  EXPECT_FALSE(hf->ReadLong(&l));
  EXPECT_EQ(hf->GetError(), HYPERFILE_END_OF_FILE);
}

TEST(HyperFileTest, WrongTypeIsStickyForEveryLaterRead) {
  HfPtr hf(hostctl::NewReadingHyperFile(WriteAll()));
  Real r = 0;
  // The first stored value is a LONG, so asking for a Real fails and marks the stream.
  EXPECT_FALSE(hf->ReadReal(&r));
  EXPECT_EQ(hf->GetError(), HYPERFILE_WRONG_TYPE);
  LONG l = 0;
  EXPECT_FALSE(hf->ReadLong(&l));  // the right type now, but the stream is spoiled
  EXPECT_EQ(hf->GetError(), HYPERFILE_WRONG_TYPE);
}

// Every cut through a valid stream must fail cleanly at or before the cut.
TEST(HyperFileTest, EveryTruncationFailsWithoutReadingPastTheEnd) {
  const auto full = WriteAll();
  // Every prefix shorter than the whole, the empty one included, gets the full sequence of reads.
  // && stops at the first failure, and no prefix holds every value, so the chain must end false
  // with an error set.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    HfPtr hf(hostctl::NewReadingHyperFile({full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut)}));
    LONG l;
    LLONG ll;
    Bool b;
    Real r;
    LVector v;
    LMatrix m;
    BaseTime t;
    String s;
    Filename f;
    void* mem = nullptr;
    LLONG size = 0;
    bool ok = hf->ReadLong(&l) && hf->ReadLong(&l) && hf->ReadLLong(&ll) && hf->ReadBool(&b) && hf->ReadReal(&r) &&
              hf->ReadVector(&v) && hf->ReadMatrix(&m) && hf->ReadTime(&t) && hf->ReadString(&s) &&
              hf->ReadFilename(&f) && hf->ReadMemory(&mem, &size) && hf->ReadMemory(&mem, &size);
    // Freeing mem here covers any block a ReadMemory handed out before the chain stopped.
    hostctl::OsTable()->Free(mem);
    EXPECT_FALSE(ok) << "cut at " << cut;
    EXPECT_NE(hf->GetError(), HYPERFILE_OK);
  }
}

TEST(HyperFileTest, LengthBeyondWhatRemainsIsRefused) {
  HfPtr w(hostctl::NewWritingHyperFile());
  w->WriteMemory("abcdef", 6);
  auto bytes = hostctl::HyperFileBytes(w.get());
  bytes[1] = 0xff;  // the length's low byte now claims 255 bytes
  HfPtr hf(hostctl::NewReadingHyperFile(bytes));
  void* mem = nullptr;
  LLONG size = 0;
  // The length is checked against the bytes that remain before any block is handed out, so mem
  // stays null and the error is BAD_LENGTH rather than END_OF_FILE.
  EXPECT_FALSE(hf->ReadMemory(&mem, &size));
  EXPECT_EQ(mem, nullptr);
  EXPECT_EQ(hf->GetError(), HYPERFILE_BAD_LENGTH);
}

TEST(HyperFileTest, FileRoundTripAndMissingFile) {
  const auto path = std::filesystem::temp_directory_path() / "vantrel_hyperfile_test.bin";
  // One stream object is reused: it writes a temporary file, closes, reopens it for reading, then
  // tries a path that cannot exist.
  HyperFile* hf = HyperFile::Alloc();
  ASSERT_TRUE(hf->Open(Filename(path.string().c_str()), HYPERFILE_WRITE));
  hf->WriteLong(42);
  EXPECT_TRUE(hf->Close());
  ASSERT_TRUE(hf->Open(Filename(path.string().c_str()), HYPERFILE_READ));
  LONG l = 0;
  EXPECT_TRUE(hf->ReadLong(&l));
  EXPECT_EQ(l, 42);
  EXPECT_TRUE(hf->Close());
  EXPECT_FALSE(hf->Open(Filename("/nonexistent/dir/file.bin"), HYPERFILE_READ));
  EXPECT_EQ(hf->GetError(), HYPERFILE_IO);
  // After the failed open the stream holds the I/O error, so writing is refused.
  EXPECT_FALSE(hf->WriteLong(1));
  HyperFile::Free(hf);
  // Free takes the pointer by reference and nulls it.
  EXPECT_EQ(hf, nullptr);
  std::filesystem::remove(path);
}

// Alloc makes the stream and its state; whichever of them fails, the answer
// is null and nothing escapes or stays behind.
TEST(HyperFileTest, AllocAnswersNullWhenAnyOfItsAllocationsFails) {
  // FailNumber(n) makes the nth allocation fail, and 1 and 2 cover the stream and its state. It is
  // reset to 0 before the EXPECTs so that they can allocate.
  for (const std::int64_t failing : {1, 2}) {
    failing_new::Guard guard;
    const std::int64_t live = failing_new::LiveBlocks();
    // hf starts non-null so that a null result proves Alloc returned null.
    HyperFile* hf = reinterpret_cast<HyperFile*>(1);
    bool threw = false;
    failing_new::FailNumber(failing);
    try {
      hf = HyperFile::Alloc();
    } catch (...) {
      threw = true;
    }
    failing_new::FailNumber(0);
    EXPECT_FALSE(threw) << "allocation " << failing;
    EXPECT_EQ(hf, nullptr) << "allocation " << failing;
    // The live block count must match the start, so when the second allocation fails the first
    // must be freed.
    EXPECT_EQ(failing_new::LiveBlocks(), live) << "allocation " << failing;
  }
  HyperFile* hf = HyperFile::Alloc();
  EXPECT_NE(hf, nullptr);
  HyperFile::Free(hf);
}

}  // namespace

namespace {

TEST(HyperFileSerialTest, StreamsMadeInTurnHaveDifferentSerials) {
  // The second stream may well take the first one's freed memory.
  HyperFile* first = hostctl::NewWritingHyperFile();
  const LLONG first_serial = first->GetSerial();
  HyperFile::Free(first);
  HyperFile* second = hostctl::NewWritingHyperFile();
  EXPECT_NE(second->GetSerial(), first_serial);
  HyperFile::Free(second);
}

TEST(HyperFileSerialTest, ReopeningGivesANewSerial) {
  HfPtr hf(HyperFile::Alloc());
  const LLONG before = hf->GetSerial();
  const auto path = std::filesystem::temp_directory_path() / "vantrel_serial_test.hf";
  ASSERT_TRUE(hf->Open(Filename(String(path.string())), HYPERFILE_WRITE));
  // Open gives the same object a new serial, so a serial tells opens apart, not only objects.
  EXPECT_NE(hf->GetSerial(), before);
  EXPECT_TRUE(hf->Close());
  std::filesystem::remove(path);
}

class HyperFileWriteFailureTest : public ::testing::Test {
 protected:
  // Disarms the injection with -1 after each test, so a leftover count cannot fail writes in later
  // tests.
  ~HyperFileWriteFailureTest() override { hostctl::FailHyperFileWriteAfter(-1); }
};

TEST_F(HyperFileWriteFailureTest, TheValueAfterTheCountFailsAndStaysFailed) {
  HfPtr hf(hostctl::NewWritingHyperFile());
  // With a count of 2, two values write and the third fails; a whole string counts as one value.
  hostctl::FailHyperFileWriteAfter(2);
  EXPECT_TRUE(hf->WriteLong(1));
  EXPECT_TRUE(hf->WriteString("two"));
  EXPECT_FALSE(hf->WriteMemory("x", 1));
  EXPECT_EQ(hf->GetError(), HYPERFILE_IO);
  EXPECT_FALSE(hf->WriteLong(4)) << "the error is sticky";
  // The injection is spent: the next stream writes.
  HfPtr next(hostctl::NewWritingHyperFile());
  EXPECT_TRUE(next->WriteLong(5));
  EXPECT_EQ(next->GetError(), HYPERFILE_OK);
}

TEST_F(HyperFileWriteFailureTest, ZeroFailsTheFirstValue) {
  HfPtr hf(hostctl::NewWritingHyperFile());
  hostctl::FailHyperFileWriteAfter(0);
  EXPECT_FALSE(hf->WriteBool(TRUE));
  // A value whose write fails leaves no bytes behind.
  EXPECT_TRUE(hostctl::HyperFileBytes(hf.get()).empty());
}

}  // namespace
