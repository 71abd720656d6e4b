/*
 * Calls info_open_manual directly on a temporary plug-in folder and checks which manual, if any,
 * it asks the host to open. Each test writes manuals named by language and sets the host languages
 * so that the user's language sits at index 2. It then reads back the execute_file requests
 * recorded by the shell double. In these cases the function answers true when one manual is
 * requested and false when none is. Unusable extensions fall back to the "en" passed in, and
 * directories, or links to a file outside the manuals folder, count as no manual.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostctl/shell.h"
#include "object/commands/info_manual.h"
#include "support/param_name.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A plug-in folder with manuals, and the host's languages [en, fr, X] where X
// (the user's language, at index 2) is the case's extension.
class InfoManualTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory must exist before its path is used; the manuals folder starts empty.
    ASSERT_TRUE(dir_.ok());
    fs::create_directories(manuals());
    hostctl::ClearShellRequests();
  }
  void TearDown() override {
    hostctl::ClearShellRequests();
    hostctl::SetLanguages({{"en", "English", true}});
  }
  fs::path manuals() const { return dir_.path() / "manuals"; }
  void AddManual(const std::string& language) {
    std::ofstream(manuals() / ("Brimwell Forge_" + language + ".pdf")) << "%PDF-1.4\n";
  }
  void UserLanguage(const std::string& extension) {
    // Only the third entry is flagged true, which makes it the user's language.
    hostctl::SetLanguages({{"en", "English", false}, {"fr", "French", false}, {extension, "User", true}});
  }
  // The files the host was asked to open.
  std::vector<std::string> Opened() const {
    std::vector<std::string> files;
    for (const auto& r : hostctl::ShellRequests()) {
      if (r.kind == hostctl::ShellRequestKind::execute_file) files.push_back(r.target);
    }
    return files;
  }
  // The plug-in folder, and "en" as the language to fall back to.
  Bool Open() { return info_open_manual(Filename(dir_.path().string().c_str()), String("en")); }

  TempDir dir_;
};

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size check keeps the unsigned offset from wrapping around.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(InfoManualTest, TheUsersLanguageChoosesTheManual) {
  AddManual("de");
  AddManual("en");
  UserLanguage("de");
  // Both German and English exist, so picking German shows that the user's language wins over the
  // fallback.
  EXPECT_TRUE(Open());
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(EndsWith(opened[0], "manuals/Brimwell Forge_de.pdf")) << opened[0];
}

struct ExtensionCase {
  const char* name;
  const char* extension;
};
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.name; }

class UnusableExtensionTest : public InfoManualTest, public ::testing::WithParamInterface<ExtensionCase> {};

// An extension that could leave the folder or is no language falls back to
// the default manual language.
TEST_P(UnusableExtensionTest, FallsBackToTheDefaultLanguage) {
  AddManual("en");
  // German is present too, so any extension that resolved into it would open the wrong manual and
  // fail the test.
  AddManual("de");
  // A path through this folder would reach the German manual.
  fs::create_directory(manuals() / "Brimwell Forge_x");
  UserLanguage(GetParam().extension);
  EXPECT_TRUE(Open());
  const auto opened = Opened();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_TRUE(EndsWith(opened[0], "manuals/Brimwell Forge_en.pdf")) << opened[0];
}

// "fr" is a real language that simply has no manual; the others are empty, blank, too long, or
// contain a path part.
INSTANTIATE_TEST_SUITE_P(Extensions, UnusableExtensionTest,
                         ::testing::Values(ExtensionCase{"ParentPath", "../x"}, ExtensionCase{"TrailingParent", "de/.."},
                                           ExtensionCase{"Empty", ""}, ExtensionCase{"Blank", "d e"},
                                           ExtensionCase{"NineCharacters", "abcdefghi"},
                                           ExtensionCase{"ThroughAFolder", "x/../Brimwell Forge_de"},
                                           ExtensionCase{"NoSuchManual", "fr"}),
                         ParamName());

struct MissingCase {
  const char* name;
  // Builds the case's files, given the manuals folder and a real PDF outside it.
  void (*make)(const fs::path& manuals, const fs::path& outside);
};
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }

class NoManualTest : public InfoManualTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(NoManualTest, NothingIsOpened) {
  // German is the user's language, so both the user's name and the "en" fallback must come up
  // empty.
  UserLanguage("de");
  const fs::path outside = dir_.path() / "elsewhere.pdf";
  std::ofstream(outside) << "%PDF-1.4\n";
  GetParam().make(manuals(), outside);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(Opened().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Missing, NoManualTest,
    ::testing::Values(MissingCase{"NoManualAtAll", [](const fs::path&, const fs::path&) {}},
                      MissingCase{"ADirectory",
                                  [](const fs::path& m, const fs::path&) {
                                    // Directories carry both manual names, so neither the user's
                                    // language nor the fallback finds a file.
                                    fs::create_directory(m / "Brimwell Forge_de.pdf");
                                    fs::create_directory(m / "Brimwell Forge_en.pdf");
                                  }},
                      MissingCase{"ALinkOutOfTheFolder",
                                  [](const fs::path& m, const fs::path& out) {
                                    // Links named like both manuals point at the PDF outside the
                                    // folder; both must be refused.
                                    fs::create_symlink(out, m / "Brimwell Forge_de.pdf");
                                    fs::create_symlink(out, m / "Brimwell Forge_en.pdf");
                                  }}),
    ParamName());

}  // namespace
