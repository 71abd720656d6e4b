/*
 * Drives the info command's modal dialog through the host test double. Each test scripts the steps
 * that the modal loop will play (button presses, a menu choice, closing), runs Execute, and then
 * inspects the dialog's gadgets, menu and picture area and the shell requests the command made.
 * The fixture gives the module a folder of its own, holding the dialog strings and the picture, so
 * that a test can change the web address, the layout file or the manuals. As the steps show,
 * button 4096 loads the layout file, 12288 and menu entry 8192 open the web page, and 20480 opens
 * a manual.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostctl/dialogs.h"
#include "hostctl/host.h"
#include "hostctl/scene.h"
#include "hostctl/shell.h"
#include "object/commands/gravitation_info.h"
#include "support/param_name.h"
#include "unit/object/module/module_folder.h"
#include "unit/object/module/module_state_guard.h"

namespace {

namespace fs = std::filesystem;
using hostctl::ModalStep;
using hostctl::ModalStepKind;
using hostctl::ShellRequestKind;

// The address written under key 10062 of the strings; the web tests expect exactly this text in an
// open_html request.
constexpr const char* web_address = "https://www.brimwell-forge.example/";

// A module folder of the test's own with the dialog's strings and the built
// picture; the info command opened modally plays the steps a test scripts.
class InfoCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The strings and picture are in place before Activate. The non-https test also activates
    // again after rewriting the strings, rather than expecting a change to be seen without that.
    folder_.WriteStrings(Strings(web_address));
    folder_.CopyBuiltFile("info_bgd.tif", "info_bgd.tif");
    ASSERT_TRUE(folder_.Activate());
    fs::create_directories(Manuals());
    // Starting from an empty request list lets each test count only the requests its own runs
    // made.
    hostctl::ClearShellRequests();
  }
  void TearDown() override {
    // An empty script drops steps left over when a dialog closed early. The languages return to
    // English alone, the state that the other tests start from.
    hostctl::ScriptModal({});
    hostctl::ClearShellRequests();
    hostctl::SetLanguages({{"en", "English", true}});
  }
  // One "id text" entry per line; only the address under 10062 varies, so a test can swap it by
  // rewriting the whole file.
  static std::string Strings(const std::string& address) {
    return "10049 About\n10050 Layout\n10051 Load\n10052 Help\n10053 Web page\n10056 Web\n10057 Open\n"
           "10059 Manual\n10060 Open manual\n10061 info_bgd\n10062 " + address + "\n10063 en\n";
  }
  // The manuals folder sits beside res, under the folder's parent.
  fs::path Folder() const { return folder_.res().parent_path(); }
  fs::path Manuals() const { return Folder() / "manuals"; }
  void AddManual(const std::string& language) {
    // Only a PDF header is written: the tests look at which path is requested, not at the file's
    // content.
    std::ofstream(Manuals() / ("Brimwell Forge_" + language + ".pdf")) << "%PDF-1.4\n";
  }
  // Opens the dialog, plays `steps`; the command's answer.
  Bool Run(std::vector<ModalStep> steps) {
    // The script must be in place before Execute, since the dialog plays it when it opens modally.
    hostctl::ScriptModal(std::move(steps));
    return command_.Execute(nullptr);
  }
  std::vector<std::string> Requests(ShellRequestKind kind) const {
    std::vector<std::string> out;
    for (const auto& r : hostctl::ShellRequests()) {
      if (r.kind == kind) out.push_back(r.target);
    }
    return out;
  }

  // Members are built in declaration order and destroyed in reverse, so the module state guard
  // outlives both the folder and the command.
  ModuleStateGuard state_;
  ModuleFolder folder_;
  Misc_command command_;
};

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size check comes first so that the unsigned offset passed to compare cannot wrap around.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(InfoCommandTest, LayoutHasThePictureThreeButtonsAndTheWebMenu) {
  // With an empty script the dialog opens and closes at once, and nothing is requested from the
  // shell.
  ASSERT_TRUE(Run({}));
  const Misc_command_dialogA& dlg = command_.dialog;
  EXPECT_FALSE(dlg.IsOpen());
  EXPECT_EQ(dlg.OpenType(), DLG_TYPE_MODAL);
  EXPECT_EQ(dlg.GetTitle().str(), "About");
  const DialogGadget* area = dlg.FindGadget(Misc_command_dialogA::picture_area_id);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->user_area, &command_.dialog.picture_area);
  // Each button's group field indexes Gadgets(); the ASSERT_GE keeps a negative index away from
  // the size_t cast.
  for (LONG button : {4096, 12288, 20480}) {
    const DialogGadget* g = dlg.FindGadget(button);
    ASSERT_NE(g, nullptr) << button;
    EXPECT_EQ(g->kind, GadgetKind::Button);
    EXPECT_EQ(g->layout_flags, 16);
    ASSERT_GE(g->group, 0);
    EXPECT_EQ(dlg.Gadgets()[static_cast<size_t>(g->group)].layout_flags, 56);
  }
  // The menu has two entries: "Help" at the top, and the web entry, 8192, one level below it.
  ASSERT_EQ(dlg.Menu().size(), 2u);
  EXPECT_EQ(dlg.Menu()[0].text.str(), "Help");
  EXPECT_EQ(dlg.Menu()[1].id, 8192);
  EXPECT_EQ(dlg.Menu()[1].depth, 1);
  EXPECT_TRUE(hostctl::ShellRequests().empty());
}

TEST_F(InfoCommandTest, CommandIsEnabledAndRestoresNoLayout) {
  // Both calls take a null argument; the command reports itself enabled and has no layout to
  // restore.
  EXPECT_EQ(command_.GetState(nullptr), CMD_ENABLED);
  EXPECT_FALSE(command_.RestoreLayout(nullptr));
}

struct WebCase {
  const char* name;
  ModalStep step;
};
// Lets gtest print a case by its name instead of the raw bytes of the ModalStep.
void PrintTo(const WebCase& c, std::ostream* os) { *os << c.name; }

class InfoWebPageTest : public InfoCommandTest, public ::testing::WithParamInterface<WebCase> {};

TEST_P(InfoWebPageTest, OpensTheHttpsAddressOnceAndCloses) {
  // A second step would open the page again if the first did not close the dialog.
  ASSERT_TRUE(Run({GetParam().step, GetParam().step}));
  // Exactly one open_html request for the exact address shows that the second step found the
  // dialog already closed.
  EXPECT_EQ(Requests(ShellRequestKind::open_html), std::vector<std::string>{web_address});
  EXPECT_FALSE(command_.dialog.IsOpen());
}

TEST_P(InfoWebPageTest, AnAddressThatIsNotHttpsIsNotOpened) {
  // A plain http address, another scheme, and https with no host. Each is written, activated and
  // run in turn; none may reach the shell, and the dialog must still close.
  for (const char* address : {"http://www.brimwell-forge.example/", "file:///etc/passwd", "https://"}) {
    folder_.WriteStrings(Strings(address));
    ASSERT_TRUE(folder_.Activate());
    ASSERT_TRUE(Run({GetParam().step}));
    EXPECT_TRUE(hostctl::ShellRequests().empty()) << address;
    EXPECT_FALSE(command_.dialog.IsOpen());
  }
}

// The button and the menu entry must behave alike, so both web tests run once for each trigger.
INSTANTIATE_TEST_SUITE_P(Triggers, InfoWebPageTest,
                         ::testing::Values(WebCase{"Button", {ModalStepKind::press, 12288}},
                                           WebCase{"MenuEntry", {ModalStepKind::choose_menu, 8192}}),
                         ParamName());

TEST_F(InfoCommandTest, LayoutFileIsLoadedOnlyWhenItExists) {
  ASSERT_TRUE(Run({{ModalStepKind::press, 4096}}));
  EXPECT_TRUE(hostctl::ShellRequests().empty());
  EXPECT_FALSE(command_.dialog.IsOpen());

  // A directory with the layout file's name must not be loaded. It is removed again before the
  // ofstream below, which could not open a file over a directory.
  fs::create_directory(folder_.res() / "Brimwell Forge.lyt");
  ASSERT_TRUE(Run({{ModalStepKind::press, 4096}}));
  EXPECT_TRUE(hostctl::ShellRequests().empty()) << "a folder is no layout file";
  fs::remove(folder_.res() / "Brimwell Forge.lyt");

  std::ofstream(folder_.res() / "Brimwell Forge.lyt") << "layout\n";
  // Once a regular file exists, exactly one load_file request names it under res, and nothing else
  // is requested.
  ASSERT_TRUE(Run({{ModalStepKind::press, 4096}}));
  const auto loaded = Requests(ShellRequestKind::load_file);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_TRUE(EndsWith(loaded[0], "res/Brimwell Forge.lyt")) << loaded[0];
  EXPECT_EQ(hostctl::ShellRequests().size(), 1u);
}

struct ManualCase {
  const char* name;
  const char* extension;   // the user's language, at index 2 of [en, fr, X]
  // Null slots are skipped when the case writes its manuals.
  const char* manuals[2];  // languages whose manuals exist
  const char* expected;    // the tail of the opened file, or null for none
};
void PrintTo(const ManualCase& c, std::ostream* os) { *os << c.name; }

class InfoManualButtonTest : public InfoCommandTest, public ::testing::WithParamInterface<ManualCase> {};

TEST_P(InfoManualButtonTest, OpensTheManualOfTheUsersLanguageAndCloses) {
  const ManualCase& c = GetParam();
  for (const char* language : c.manuals) {
    if (language) AddManual(language);
  }
  // Only the third language is flagged true, which makes it the user's.
  hostctl::SetLanguages({{"en", "English", false}, {"fr", "French", false}, {c.extension, "User", true}});
  ASSERT_TRUE(Run({{ModalStepKind::press, 20480}}));
  const auto opened = Requests(ShellRequestKind::execute_file);
  if (c.expected) {
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(EndsWith(opened[0], c.expected)) << opened[0];
  } else {
    EXPECT_TRUE(opened.empty());
  }
  // Matching counts prove that the manual button asks the shell for nothing besides the manual.
  EXPECT_EQ(hostctl::ShellRequests().size(), opened.size());
  EXPECT_FALSE(command_.dialog.IsOpen());
}

// A German user with a German manual gets it. A path-like or nine-character extension, or a
// missing German manual, falls back to English. With no manual at all, nothing is opened, yet the
// command still succeeds and closes.
INSTANTIATE_TEST_SUITE_P(
    Languages, InfoManualButtonTest,
    ::testing::Values(ManualCase{"German", "de", {"de", "en"}, "manuals/Brimwell Forge_de.pdf"},
                      ManualCase{"ParentPath", "../x", {"de", "en"}, "manuals/Brimwell Forge_en.pdf"},
                      ManualCase{"NineCharacters", "abcdefghi", {"en", nullptr}, "manuals/Brimwell Forge_en.pdf"},
                      ManualCase{"MissingFallsBack", "de", {"en", nullptr}, "manuals/Brimwell Forge_en.pdf"},
                      ManualCase{"NoManual", "de", {nullptr, nullptr}, nullptr}),
    ParamName());

// The picture user area, initialised from a picture file that the case writes.
class InfoPictureTest : public InfoCommandTest {
 protected:
  const T_userarea_bgd_pic& Area() const { return command_.dialog.picture_area; }
};

TEST_F(InfoPictureTest, PresentPictureIsDrawnAtTheTopLeft) {
  // The built picture is 96 by 96; its minimum size and the canvas size must both match it.
  ASSERT_TRUE(Run({}));
  BaseBitmap* bmp = Area().picture;
  ASSERT_NE(bmp, nullptr);
  LONG w = 0, h = 0;
  EXPECT_TRUE(command_.dialog.picture_area.GetMinSize(w, h));
  EXPECT_EQ(w, 96);
  EXPECT_EQ(h, 96);
  ASSERT_EQ(Area().CanvasWidth(), w);
  ASSERT_EQ(Area().CanvasHeight(), h);
  // The sampled points include all four corners, so equal pixels mean the picture is drawn
  // unscaled from the top-left corner.
  for (auto [x, y] : {std::pair{0, 0}, {10, 5}, {48, 48}, {95, 0}, {0, 95}, {95, 95}}) {
    EXPECT_EQ(Area().CanvasPixel(x, y), bmp->GetPixel(x, y)) << x << "," << y;
  }
}

TEST_F(InfoPictureTest, MissingOrDamagedPictureDrawsNothing) {
  for (bool damaged : {false, true}) {
    folder_.Remove("info_bgd.tif");
    // The first pass has no picture file; the second writes one whose content is no valid picture.
    if (damaged) std::ofstream(folder_.res() / "info_bgd.tif") << "II*\0not a picture";
    ASSERT_TRUE(Run({}));
    EXPECT_EQ(Area().picture, nullptr) << damaged;
    // The -7 values show that GetMinSize leaves its outputs untouched when it answers false.
    LONG w = -7, h = -7;
    EXPECT_FALSE(command_.dialog.picture_area.GetMinSize(w, h));
    EXPECT_EQ(w, -7);
    EXPECT_EQ(Area().CanvasWidth(), 0);
    EXPECT_EQ(Area().CanvasHeight(), 0);
  }
}

// Every way through the dialog, again and again: the area keeps one picture
// at a time, and the command takes it along when it goes.
TEST_F(InfoCommandTest, OpeningsKeepOnePictureWhichTheCommandFrees) {
  // A manual and a layout file exist, so each scripted path below runs to its end instead of
  // stopping early.
  AddManual("en");
  std::ofstream(folder_.res() / "Brimwell Forge.lyt") << "layout\n";
  const std::int64_t start = hostctl::GetAllocStats().total_allocs;
  const std::int64_t nodes = hostctl::LiveNodesTotal();
  {
    // A local command, unlike command_, is destroyed inside the test, so the release of its
    // picture can be checked.
    Misc_command command;
    for (int round = 0; round < 2; ++round) {
      for (const std::vector<ModalStep>& steps : std::vector<std::vector<ModalStep>>{
               {}, {{ModalStepKind::press, 4096}}, {{ModalStepKind::press, 12288}},
               {{ModalStepKind::choose_menu, 8192}}, {{ModalStepKind::press, 20480}}, {{ModalStepKind::close}}}) {
        hostctl::ScriptModal(steps);
        ASSERT_TRUE(command.Execute(nullptr));
        EXPECT_NE(command.dialog.picture_area.picture, nullptr);
        EXPECT_EQ(hostctl::LiveBlocksSince(start).size(), 1u);
      }
    }
  }
  // After the command goes, no block allocated since start is live, and the host nodes are back to
  // their count at the start.
  EXPECT_TRUE(hostctl::LiveBlocksSince(start).empty());
  EXPECT_EQ(hostctl::LiveNodesTotal(), nodes);
}

TEST_F(InfoCommandTest, WithoutMemoryForThePictureTheDialogStillOpensAndCloses) {
  hostctl::AllocFailureGuard failures;
  // The first allocation after this call is refused; the expectations below show it is the
  // picture's, and the web page still opens.
  hostctl::FailAllocationNumber(1);
  ASSERT_TRUE(Run({{ModalStepKind::press, 12288}}));
  EXPECT_EQ(command_.dialog.picture_area.picture, nullptr);
  EXPECT_EQ(command_.dialog.picture_area.CanvasWidth(), 0);
  EXPECT_EQ(Requests(ShellRequestKind::open_html), std::vector<std::string>{web_address});
  EXPECT_FALSE(command_.dialog.IsOpen());
}

}  // namespace
