// Every test program works in a temporary folder of its own: TMPDIR names a
// fresh folder while its tests run, so that the processes it starts (a death
// test's, the host program's) make theirs there too. A suite that ends with
// anything left in it fails, naming what was left, and what was left goes;
// the folder itself goes when the program ends. Linked into each test
// program, it registers itself.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace {

// The start of the name of a test program's own folder.
constexpr char kOwnFolderPrefix[] = "vantrel_tests_";

class OwnTempFolder : public ::testing::EmptyTestEventListener {
 public:
  void OnTestProgramStart(const ::testing::UnitTest&) override {
    std::error_code error;
    const std::filesystem::path inherited = std::filesystem::temp_directory_path(error);
    if (error) return;
    // A death test's child run anew shares its parent's folder, where the
    // parent sees whatever the child leaves.
    if (inherited.filename().string().starts_with(kOwnFolderPrefix)) return;
    std::string pattern = (inherited / (std::string(kOwnFolderPrefix) + "XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return;
    // The rights of the folder it sits in: a test that saves as another user
    // reaches its files through it.
    const std::filesystem::file_status place = std::filesystem::status(inherited, error);
    if (!error) std::filesystem::permissions(pattern, place.permissions(), error);
    if (const char* before = std::getenv("TMPDIR")) before_ = before;
    if (setenv("TMPDIR", pattern.c_str(), 1) != 0) {
      RemoveAll(pattern);
      return;
    }
    folder_ = pattern;
  }

  void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
    if (folder_.empty()) return;
    const std::vector<std::string> left = Names();
    for (const std::string& name : left) RemoveAll(folder_ / name);
    EXPECT_TRUE(left.empty()) << suite.name() << " left in the temporary folder: " << Joined(left);
  }

  void OnTestProgramEnd(const ::testing::UnitTest&) override {
    if (folder_.empty()) return;
    RemoveAll(folder_);
    folder_.clear();
    if (before_) {
      setenv("TMPDIR", before_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
      names.push_back(it->path().filename().string());
    }
    return names;
  }

  static void RemoveAll(const std::filesystem::path& path) {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }

  static std::string Joined(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
  }

  std::filesystem::path folder_;
  std::optional<std::string> before_;
};

// Appended before the program's main runs: a listener runs its end-of-suite
// call before the result printer's, so the failure counts for the suite.
[[maybe_unused]] const bool kOwnTempFolderListening = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new OwnTempFolder);
  return true;
}();

}  // namespace
