// Scene files from outside: paths that name no regular file, files the host
// has no memory for, and coordinates that are no finite numbers. Each fails
// the load with a message that says which; none aborts, blocks or leaks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hostctl/host.h"
#include "hostctl/hyperfile.h"
#include "hostctl/registry.h"
#include "hostctl/scene.h"
#include "hostctl/scene_file.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

struct DocDeleter {
  void operator()(BaseDocument* doc) const {
    BaseDocument* d = doc;
    BaseDocument::Free(d);
  }
};
using DocPtr = std::unique_ptr<BaseDocument, DocDeleter>;

struct HfDeleter {
  void operator()(HyperFile* hf) const { HyperFile::Free(hf); }
};
using HfPtr = std::unique_ptr<HyperFile, HfDeleter>;

std::vector<std::uint8_t> Save(BaseDocument* doc) {
  HfPtr hf(hostctl::NewWritingHyperFile());
  std::string error;
  EXPECT_TRUE(hostctl::WriteDocument(doc, hf.get(), &error)) << error;
  return hostctl::HyperFileBytes(hf.get());
}

DocPtr Load(const std::vector<std::uint8_t>& bytes, std::string* error) {
  HfPtr hf(hostctl::NewReadingHyperFile(bytes));
  return DocPtr(hostctl::ReadDocument(hf.get(), error));
}

// A document with one Bezier spline "Curve" of two points under a null
// object "Holder", so that the file has points, tangents and matrices.
DocPtr CurveDocument() {
  DocPtr doc(BaseDocument::Alloc());
  BaseObject* holder = BaseObject::Alloc(HOST_OBJECT_NULL);
  SplineObject* curve = SplineObject::Alloc(2, SPLINETYPE_BEZIER);
  if (!doc || !holder || !curve) return nullptr;
  holder->SetName("Holder");
  curve->SetName("Curve");
  curve->GetPointW()[1] = LVector(1, 2, 3);
  curve->GetTangentW()[1] = Tangent{LVector(-1, 0, 0), LVector(1, 0, 0)};
  doc->InsertObject(holder, nullptr, nullptr);
  curve->InsertUnder(holder);
  return doc;
}

SplineObject* CurveOf(BaseDocument* doc) { return static_cast<SplineObject*>(doc->GetFirstObject()->GetDown()); }

class HostileSceneTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const std::string& name) const { return (dir_.path() / name).string(); }

  hostctl::SceneGuard scene_;
  hostctl::AllocFailureGuard allocs_;
  TempDir dir_;
};

// --- Paths that name no regular file ---

struct SpecialFileCase {
  const char* name;
  const char* kind;  // as the message names it
  std::function<bool(const std::string&)> make;
};

class SpecialFileTest : public HostileSceneTest, public ::testing::WithParamInterface<SpecialFileCase> {
 protected:
  void TearDown() override {
    if (fifo_writer_ >= 0) close(fifo_writer_);
  }
  int fifo_writer_ = -1;
};

TEST_P(SpecialFileTest, IsRefusedWithoutReadingIt) {
  const std::string path = Path("scene.vsc");
  ASSERT_TRUE(GetParam().make(path));
  // A FIFO with a writer end held open: a host that opened it as a file would
  // not block at the open, and would then be told the wrong thing.
  struct stat info {};
  if (stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) fifo_writer_ = open(path.c_str(), O_RDWR);
  std::string error;
  EXPECT_EQ(hostctl::LoadDocument(Filename(path.c_str()), &error), nullptr);
  EXPECT_EQ(error, std::string("the file is ") + GetParam().kind + ", not a regular file");
  HfPtr hf(HyperFile::Alloc());
  ASSERT_NE(hf, nullptr);
  EXPECT_FALSE(hf->Open(Filename(path.c_str()), HYPERFILE_READ));
  EXPECT_EQ(hf->GetError(), HYPERFILE_IO);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    ::testing::Values(SpecialFileCase{"Directory", "a directory",
                                      [](const std::string& p) { return std::filesystem::create_directory(p); }},
                      SpecialFileCase{"Fifo", "a FIFO", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }},
                      SpecialFileCase{"CharacterDevice", "a device",
                                      [](const std::string& p) {
                                        std::error_code ec;
                                        std::filesystem::create_symlink("/dev/zero", p, ec);
                                        return !ec;
                                      }}),
    ParamName());

// Makes `path` a sparse file of the largest of these sizes the file system takes.
bool MakeHugeSparseFile(const std::string& path) {
  std::ofstream(path).put('x');
  for (int bits : {62, 43}) {
    std::error_code ec;
    std::filesystem::resize_file(path, std::uintmax_t{1} << bits, ec);
    if (!ec) return true;
  }
  return false;
}

// A file far larger than any memory is read as the document needs it, never
// whole: the load tells what is wrong with its content, without asking for
// memory of the file's size.
TEST_F(HostileSceneTest, FileLargerThanMemoryIsReadAsItGoes) {
  const std::string path = Path("huge.vsc");
  if (!MakeHugeSparseFile(path)) GTEST_SKIP() << "the file system has no sparse files this large";
  std::string error;
  hostctl::ResetPeakLiveBytes();
  const std::int64_t before = hostctl::GetAllocStats().live_bytes;
  EXPECT_EQ(hostctl::LoadDocument(Filename(path.c_str()), &error), nullptr);
  EXPECT_EQ(error, "not a scene file");
  EXPECT_LT(hostctl::GetAllocStats().peak_live_bytes - before, 1 << 20);
}

// --- Running out of memory while loading ---

// Fails the n-th allocation of one allocator from now (1 = the next).
struct AllocatorCase {
  const char* name;
  void (*fail_number)(std::int64_t n);
  void (*clear)();
};

class LoadOutOfMemoryTest : public HostileSceneTest, public ::testing::WithParamInterface<AllocatorCase> {};

// Every allocation of a load fails once in turn: the load then fails saying
// it ran out of memory (never that the file is damaged) and leaves nothing.
// A value refused its memory (a text longer than a string holds in place)
// fails the load too, instead of leaving a document without it.
TEST_P(LoadOutOfMemoryTest, EachFailedAllocationIsReportedAsOutOfMemory) {
  const String text("a parameter text longer than a string holds in place");
  DocPtr doc = CurveDocument();
  ASSERT_NE(doc, nullptr);
  doc->GetFirstObject()->GetDataInstance()->SetString(7, text);
  const std::vector<std::uint8_t> bytes = Save(doc.get());
  doc.reset();
  const std::int64_t live_nodes = hostctl::LiveNodesTotal();
  const std::int64_t live_blocks = hostctl::GetAllocStats().live_blocks;
  bool loaded = false;
  std::int64_t failed_loads = 0;
  for (std::int64_t n = 1; !loaded && n < 10000; ++n) {
    SCOPED_TRACE(n);
    GetParam().fail_number(n);
    std::string error;
    DocPtr read = Load(bytes, &error);
    GetParam().clear();
    loaded = read != nullptr;
    if (loaded) {
      EXPECT_EQ(read->GetFirstObject()->GetDataInstance()->GetString(7), text);
    } else {
      ++failed_loads;
      EXPECT_EQ(error, "out of memory while loading the document");
    }
  }
  EXPECT_TRUE(loaded);
  EXPECT_GT(failed_loads, 1);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_nodes);
  EXPECT_EQ(hostctl::GetAllocStats().live_blocks, live_blocks);
}

INSTANTIATE_TEST_SUITE_P(Allocators, LoadOutOfMemoryTest,
                         ::testing::Values(AllocatorCase{"HostTable", &hostctl::FailAllocationNumber,
                                                         &hostctl::ClearAllocationFailures},
                                           AllocatorCase{"SceneGraph", &hostctl::FailSceneAllocationNumber,
                                                         &hostctl::ClearSceneFailures}),
                         ParamName());

TEST_F(HostileSceneTest, StreamReadsThatFindNoMemorySayOutOfMemory) {
  HfPtr out(hostctl::NewWritingHyperFile());
  const char block[64] = {};
  ASSERT_TRUE(out->WriteMemory(block, sizeof block));
  HfPtr in(hostctl::NewReadingHyperFile(hostctl::HyperFileBytes(out.get())));
  hostctl::FailAllocationNumber(1);
  void* data = nullptr;
  LLONG size = 0;
  EXPECT_FALSE(in->ReadMemory(&data, &size));
  EXPECT_EQ(in->GetError(), HYPERFILE_OUT_OF_MEMORY);
  EXPECT_EQ(data, nullptr);
}

// --- Coordinates that are no finite numbers ---

constexpr Real kNaN = std::numeric_limits<Real>::quiet_NaN();
constexpr Real kInf = std::numeric_limits<Real>::infinity();

struct NonFiniteCase {
  const char* name;
  void (*spoil)(BaseDocument* doc);
  const char* message;
};

class NonFiniteTest : public HostileSceneTest, public ::testing::WithParamInterface<NonFiniteCase> {};

TEST_P(NonFiniteTest, FileIsRefusedNamingWhatHoldsIt) {
  DocPtr doc = CurveDocument();
  ASSERT_NE(doc, nullptr);
  GetParam().spoil(doc.get());
  const std::vector<std::uint8_t> bytes = Save(doc.get());
  doc.reset();
  const std::int64_t live_nodes = hostctl::LiveNodesTotal();
  std::string error;
  EXPECT_EQ(Load(bytes, &error), nullptr);
  EXPECT_EQ(error, std::string("the file is corrupted: ") + GetParam().message);
  EXPECT_EQ(hostctl::LiveNodesTotal(), live_nodes);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NonFiniteTest,
    ::testing::Values(
        NonFiniteCase{"PointNaN", [](BaseDocument* d) { CurveOf(d)->GetPointW()[1].y = kNaN; },
                      "object \"Curve\" has a point that is no finite number"},
        NonFiniteCase{"PointInfinite", [](BaseDocument* d) { CurveOf(d)->GetPointW()[0].x = -kInf; },
                      "object \"Curve\" has a point that is no finite number"},
        NonFiniteCase{"TangentInfinite", [](BaseDocument* d) { CurveOf(d)->GetTangentW()[0].vr.z = kInf; },
                      "object \"Curve\" has a tangent that is no finite number"},
        NonFiniteCase{"ObjectMatrixNaN",
                      [](BaseDocument* d) {
                        LMatrix m;
                        m.v2.y = kNaN;
                        d->GetFirstObject()->SetMl(m);
                      },
                      "the matrix of object \"Holder\" holds a value that is no finite number"},
        NonFiniteCase{"MatrixParameterInfinite",
                      [](BaseDocument* d) {
                        LMatrix m;
                        m.off.x = kInf;
                        CurveOf(d)->GetDataInstance()->SetMatrix(9, m);
                      },
                      "a matrix parameter holds a value that is no finite number"}),
    ParamName());

// Huge but finite coordinates are coordinates: they load (what they become
// in world space is the export's to check).
TEST_F(HostileSceneTest, HugeFiniteCoordinatesLoad) {
  DocPtr doc = CurveDocument();
  ASSERT_NE(doc, nullptr);
  CurveOf(doc.get())->GetPointW()[0] = LVector(1e308, -1e308, std::numeric_limits<Real>::max());
  doc->GetFirstObject()->SetMl(MatrixScale(LVector(10, 10, 10)));
  std::string error;
  EXPECT_NE(Load(Save(doc.get()), &error), nullptr) << error;
}

// --- Types of the wrong kind ---

// A LONG as the stream stores it: its type tag, then its bytes.
std::vector<std::uint8_t> StoredLong(LONG v) {
  HfPtr hf(hostctl::NewWritingHyperFile());
  EXPECT_TRUE(hf->WriteLong(v));
  return hostctl::HyperFileBytes(hf.get());
}

// A tag count one too large makes the next object's type read as a tag's:
// a damaged file, said so, and not taken for a tag the host failed to make.
TEST_F(HostileSceneTest, AnObjectTypeWhereATagBelongsIsADamagedFile) {
  DocPtr doc(BaseDocument::Alloc());
  ASSERT_NE(doc, nullptr);
  BaseObject* first = BaseObject::Alloc(HOST_OBJECT_NULL);
  SplineObject* second = SplineObject::Alloc(2, SPLINETYPE_LINEAR);
  ASSERT_TRUE(first && second);
  doc->InsertObject(second, nullptr, nullptr);
  doc->InsertObject(first, nullptr, nullptr);
  ASSERT_EQ(first->GetFirstTag(), nullptr);
  std::vector<std::uint8_t> bytes = Save(doc.get());
  // The skeleton's entry of the first object: type, parent, tag count 0;
  // then the second object's type.
  std::vector<std::uint8_t> entry;
  for (LONG v : {LONG{HOST_OBJECT_NULL}, LONG{-1}, LONG{0}, LONG{HOST_OBJECT_SPLINE}}) {
    const std::vector<std::uint8_t> stored = StoredLong(v);
    entry.insert(entry.end(), stored.begin(), stored.end());
  }
  const auto at = std::search(bytes.begin(), bytes.end(), entry.begin(), entry.end());
  ASSERT_NE(at, bytes.end());
  const std::vector<std::uint8_t> one = StoredLong(1);
  const std::size_t count_at = static_cast<std::size_t>(at - bytes.begin()) + 2 * one.size();
  std::copy(one.begin(), one.end(), bytes.begin() + static_cast<std::ptrdiff_t>(count_at));
  std::string error;
  EXPECT_EQ(Load(bytes, &error), nullptr);
  EXPECT_EQ(error, "the file is corrupted: it names object type " + std::to_string(HOST_OBJECT_SPLINE) +
                       " where a tag belongs");
}

}  // namespace
