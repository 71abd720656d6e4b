/*
 * Checks the debug dump writers against a temporary folder. points_2_file maps each point through
 * the inner matrix and then the outer one. It writes an index and X, Y and Z per row under a
 * header, tab-separated with CR LF line ends. polys_2_file writes index rows the same way, and
 * single_point_2_file holds one file open between calls. The fixture points the host's start-up
 * path and the dump folder at two temporary folders and closes any single-point file afterwards.
 * The other tests show that nothing is opened or written when no folder is set, the name or folder
 * is refused, or the host fails to allocate, open or write.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/param_name.h"
#include "hostctl/files.h"
#include "my_standards/susi0.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

// Dumps go into a temporary debug folder; the host's start-up folder is
// another temporary folder. Both settings are put back at the end.
class DebugDumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both temporary folders must exist before they are handed to the host; otherwise the test
    // stops here.
    ASSERT_TRUE(debug_.ok() && startup_.ok());
    hostctl::SetStartupPath(startup_.path().string());
    set_debug_dump_folder(Filename(debug_.path().string().c_str()));
  }
  void TearDown() override {
    // Closing the single-point dump first drops any file a test left open, so the open-file counts
    // in the next test start from a clean state.
    single_point_2_file(nullptr, LVector(), SINGLE_POINT_CLOSE);
    // An empty Filename switches dumping off; NothingWithoutAConfiguredFolder relies on this.
    set_debug_dump_folder(Filename());
  }
  // Reads the dumped file back byte for byte, so line endings and number formats are compared
  // exactly.
  std::string Dumped(const char* name) const { return ReadFileBytes(debug_.path() / name); }
  bool NothingDumped() const { return std::filesystem::is_empty(debug_.path()); }
  // Counts calls that opened a file in the host; comparing it before and after shows a writer
  // never reached the host's file layer.
  static std::int64_t Opens() { return hostctl::GetFileStats().opens; }
  // Writes (1,2,3) and the origin with the inner matrix moving by 1 on X and the outer one scaling
  // by 2. So (1,2,3) becomes (2,2,3) and then (4,4,6), and the origin becomes (1,0,0) and then
  // (2,0,0).
  static void DumpTwoPoints(Filename name) {
    const LVector points[] = {{1, 2, 3}, {0, 0, 0}};
    LMatrix outer = MatrixScale(LVector(2, 2, 2)), inner = MatrixMove(LVector(1, 0, 0));
    points_2_file(name, 2, points, outer, inner);
  }

  // Members are destroyed in reverse order of declaration, so files_ outlives both temporary
  // folders.
  hostctl::FileGuard files_;
  TempDir debug_;
  TempDir startup_;
};

TEST_F(DebugDumpTest, PointsAreMappedByInnerThenOuter) {
  DumpTwoPoints(Filename("points.txt"));
  EXPECT_EQ(Dumped("points.txt"), "Point\tX\tY\tZ\r\n0\t4\t4\t6\r\n1\t2\t0\t0\r\n");
}

TEST_F(DebugDumpTest, NoPointsGiveTheHeaderAlone) {
  LMatrix m;
  Filename name("none.txt");
  // With a count of zero the null array is never read, and only the header is written.
  points_2_file(name, 0, nullptr, m, m);
  EXPECT_EQ(Dumped("none.txt"), "Point\tX\tY\tZ\r\n");
}

TEST_F(DebugDumpTest, TrianglesGetFourFieldsAndQuadranglesFive) {
  const CPolygon polys[] = {{0, 1, 2, 3}, {4, 5, 6}};
  Filename name("polys.txt");
  // A three-index polygon gets a row one field shorter than a four-index one, with no empty D
  // column.
  polys_2_file(name, 2, polys);
  EXPECT_EQ(Dumped("polys.txt"), "Polygon\tA\tB\tC\tD\r\n0\t0\t1\t2\t3\r\n1\t4\t5\t6\r\n");
  Filename empty("nopolys.txt");
  polys_2_file(empty, 0, nullptr);
  EXPECT_EQ(Dumped("nopolys.txt"), "Polygon\tA\tB\tC\tD\r\n");
}

TEST_F(DebugDumpTest, RealsAreWrittenWithoutExponent) {
  const LVector points[] = {{1e-5, -2.5e20, 0.1}};
  LMatrix m;
  Filename name("reals.txt");
  points_2_file(name, 1, points, m, m);
  // 1e-5 comes out as 0.00001 and -2.5e20 with all its digits, so reals are written in fixed
  // notation only.
  EXPECT_EQ(Dumped("reals.txt"), "Point\tX\tY\tZ\r\n0\t0.00001\t-250000000000000000000\t0.1\r\n");
}

TEST_F(DebugDumpTest, NothingWithoutAConfiguredFolder) {
  // This overrides the folder set in SetUp. Every writer, including the single-point open and
  // append, must then leave the open count unchanged.
  set_debug_dump_folder(Filename());
  const auto opens = Opens();
  DumpTwoPoints(Filename("points.txt"));
  LMatrix m;
  Filename name("demo.txt");
  matrix_demofile_II(name, m);
  const CPolygon polys[] = {{0, 1, 2}};
  polys_2_file(name, 1, polys);
  single_point_2_file(&name, LVector(1, 2, 3), SINGLE_POINT_OPEN);
  single_point_2_file(&name, LVector(1, 2, 3), SINGLE_POINT_APPEND);
  EXPECT_EQ(Opens(), opens);
  EXPECT_TRUE(NothingDumped());
}

struct BadNameCase {
  const char* name;
  const char* file;  // null: a name that climbs out of the debug folder into another one
};

// Reuses the fixture so each bad name is tried with a valid debug folder set.
class DebugDumpNameTest : public DebugDumpTest, public ::testing::WithParamInterface<BadNameCase> {};

TEST_P(DebugDumpNameTest, NamesThatAreNotOnePlainFileNameWriteNothing) {
  const TempDir outside;
  // A relative name that leaves the debug folder through its parent and enters the folder named
  // like outside; that folder must stay empty too.
  const std::string escape = "../" + outside.path().filename().string() + "/x.txt";
  const auto opens = Opens();
  // A null file in the case stands for the escape name built above.
  DumpTwoPoints(Filename(String(GetParam().file ? std::string(GetParam().file) : escape)));
  EXPECT_EQ(Opens(), opens);
  EXPECT_TRUE(NothingDumped());
  EXPECT_TRUE(std::filesystem::is_empty(outside.path()));
}

// Covers parent and self references, an empty name, a separator, an absolute path, a backslash and
// a double dot inside a name; each must be refused before any open.
INSTANTIATE_TEST_SUITE_P(
    Names, DebugDumpNameTest,
    ::testing::Values(BadNameCase{"ClimbsOut", nullptr}, BadNameCase{"Parent", ".."}, BadNameCase{"Itself", "."},
                      BadNameCase{"Empty", ""}, BadNameCase{"SubFolder", "sub/x.txt"},
                      BadNameCase{"AbsolutePath", "/tmp/x.txt"}, BadNameCase{"Backslash", "a\\b.txt"},
                      BadNameCase{"DotDotInside", "x..txt"}),
    ParamName());

// Four folders are tried in turn: the start-up folder itself, a debug folder under it, a path that
// climbs back into the start-up folder, and a relative path. None of them may lead to an open.
TEST_F(DebugDumpTest, FoldersThatAreNotAllowedWriteNothing) {
  const auto opens = Opens();
  set_debug_dump_folder(Filename(String(startup_.path().string())));
  DumpTwoPoints(Filename("a.txt"));
  set_debug_dump_folder(Filename(String((startup_.path() / "debug").string())));
  // The subfolder exists at the second dump, so that refusal cannot come from a missing folder.
  std::filesystem::create_directories(startup_.path() / "debug");
  DumpTwoPoints(Filename("a.txt"));
  // Goes up two levels from startup/debug and back down by name, spelling the start-up folder in
  // another form.
  set_debug_dump_folder(Filename(String((startup_.path() / "debug" / ".." / "..").string() + "/" +
                                        startup_.path().filename().string())));
  DumpTwoPoints(Filename("a.txt"));
  set_debug_dump_folder(Filename("relative/debug"));
  DumpTwoPoints(Filename("a.txt"));
  EXPECT_EQ(Opens(), opens);
  EXPECT_FALSE(std::filesystem::exists(startup_.path() / "a.txt"));
  EXPECT_FALSE(std::filesystem::exists(startup_.path() / "debug" / "a.txt"));
}

TEST_F(DebugDumpTest, FolderFromTheEnvironment) {
  ::setenv(kDebugFolderVariable, "/var/tmp/vantrel-debug", 1);
  // The folder comes back as the variable's text; once the variable is unset, the Filename has no
  // content.
  EXPECT_EQ(debug_dump_folder_from_environment().GetString(), String("/var/tmp/vantrel-debug"));
  ::unsetenv(kDebugFolderVariable);
  EXPECT_FALSE(debug_dump_folder_from_environment().Content());
}

TEST_F(DebugDumpTest, SinglePointDumpHoldsItsFileBetweenCalls) {
  Filename name("single.txt");
  // Appending before any open is ignored. After the open, a null name appends to the held file,
  // and row numbers count only the rows actually written.
  single_point_2_file(&name, LVector(9, 9, 9), SINGLE_POINT_APPEND);  // no file yet: nothing
  single_point_2_file(&name, LVector(), SINGLE_POINT_OPEN);
  single_point_2_file(nullptr, LVector(1, 2, 3), SINGLE_POINT_APPEND);
  single_point_2_file(nullptr, LVector(-4, 0.5, 6), SINGLE_POINT_APPEND);
  // A mode that is none of the named ones adds no row, as the expected text shows.
  single_point_2_file(nullptr, LVector(7, 7, 7), 5);
  single_point_2_file(nullptr, LVector(), SINGLE_POINT_CLOSE);
  // After the close the held file is gone, so this append is ignored.
  single_point_2_file(nullptr, LVector(8, 8, 8), SINGLE_POINT_APPEND);
  EXPECT_EQ(Dumped("single.txt"), "Point\tX\tY\tZ\r\n0\t1\t2\t3\r\n1\t-4\t0.5\t6\r\n");
}

TEST_F(DebugDumpTest, ReopeningTheSinglePointDumpClosesTheFirstFile) {
  // open_files counts files currently open, unlike opens, which counts calls.
  const auto open_files = hostctl::GetFileStats().open_files;
  Filename first("first.txt"), second("second.txt");
  single_point_2_file(&first, LVector(), SINGLE_POINT_OPEN);
  single_point_2_file(nullptr, LVector(1, 1, 1), SINGLE_POINT_APPEND);
  // Opening while a file is held closes the first one: exactly one more file is open, and
  // first.txt is already complete on disk.
  single_point_2_file(&second, LVector(), SINGLE_POINT_OPEN);
  EXPECT_EQ(hostctl::GetFileStats().open_files, open_files + 1);
  EXPECT_EQ(Dumped("first.txt"), "Point\tX\tY\tZ\r\n0\t1\t1\t1\r\n");
  single_point_2_file(nullptr, LVector(2, 2, 2), SINGLE_POINT_APPEND);
  single_point_2_file(nullptr, LVector(), SINGLE_POINT_CLOSE);
  EXPECT_EQ(hostctl::GetFileStats().open_files, open_files);
  EXPECT_EQ(Dumped("second.txt"), "Point\tX\tY\tZ\r\n0\t2\t2\t2\r\n");
}

TEST_F(DebugDumpTest, DemoFigureIsMappedThroughTheMatrix) {
  LMatrix m(LVector(1, 2, 3), LVector(1, 0, 0), LVector(0, 0, 1), LVector(0, 1, 0));
  Filename name("demo.txt");
  matrix_demofile_II(name, m);
  const std::string text = Dumped("demo.txt");
  // The header is 22 bytes with its CR LF, so searching from 22 finds the end of the first data
  // row, and the cut keeps just the header and that row.
  EXPECT_EQ(text.substr(0, text.find("\r\n", 22) + 2), "Poynt\tIKS\tUEPS\tTsett\r\n0\t201\t2\t3\r\n");
  size_t lines = 0;
  // Counts CR LF pairs: the header plus twelve rows make 13.
  for (size_t p = text.find("\r\n"); p != std::string::npos; p = text.find("\r\n", p + 2)) ++lines;
  EXPECT_EQ(lines, 13u);
}

TEST_F(DebugDumpTest, FileFailuresWriteNothingAndLeakNothing) {
  const auto live = hostctl::GetFileStats().live_files;
  // An allocation failure, an open failure and then a write failure are each set before one dump.
  // live_files returning to its start shows the failing paths free their file object.
  hostctl::SetFileFailures({.alloc = true});
  DumpTwoPoints(Filename("a.txt"));
  hostctl::SetFileFailures({.open = true});
  DumpTwoPoints(Filename("b.txt"));
  EXPECT_TRUE(NothingDumped());
  // A file the host could not write whole is not put in place at all.
  hostctl::SetFileFailures({.write_after = 5});
  DumpTwoPoints(Filename("c.txt"));
  EXPECT_TRUE(NothingDumped());
  EXPECT_EQ(hostctl::GetFileStats().live_files, live);
}

// Writes straight to a BaseFile without the fixture. to_pnttxtfil keeps 254 of 300 bytes,
// zum_kotzen stops at the zero byte after "ab", and a null file adds nothing.
TEST(DebugTextTest, LinesAreCutAt254BytesAndAtAZeroByte) {
  const TempDir folder;
  BaseFile* file = BaseFile::Alloc();
  ASSERT_TRUE(file->Open(Filename((folder.path() / "t.txt").string().c_str()), BASEFILE_OPEN_WRITE));
  String long_line(300, 'q');
  to_pnttxtfil(file, long_line);
  // Built with length 5 so the zero byte stays inside the String.
  String with_zero(std::string("ab\0cd", 5));
  zum_kotzen(file, with_zero);
  to_pnttxtfil(nullptr, with_zero);
  BaseFile::Free(file);
  EXPECT_EQ(ReadFileBytes(folder.path() / "t.txt"), std::string(254, 'q') + "ab");
}

}  // namespace
