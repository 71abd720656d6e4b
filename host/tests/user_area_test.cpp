/*
 * Tests user areas and dialogs. A 5 x 3 TIFF is written to a temporary directory and loaded into a
 * bitmap, which an ImageArea inside an AreaDialog draws onto its 4 x 4 canvas. Each test opens the
 * dialog through the host, then reads back the canvas pixels, the command IDs the dialog received,
 * or which dialog the host finds under an ID. Modal openings play the steps queued by ScriptModal.
 * TearDown clears that queue so leftover steps cannot reach the next test.
 */
#include <gtest/gtest.h>

#include <climits>

#include "hostctl/dialogs.h"
#include "hostctl/host.h"
#include "hostsdk/hs_bitmap.h"
#include "support/temp_dir.h"
#include "tiff_fixture.h"

namespace {

// A user area that asks for a fixed size and draws a loaded 5 x 3 image at a
// place the test chooses.
class ImageArea : public GeUserArea {
 public:
  // The 4 x 4 minimum size is the canvas size the clipping test expects.
  Bool GetMinSize(LONG& w, LONG& h) override {
    w = 4;
    h = 4;
    return TRUE;
  }
  // draws counts redraws. The full 5 x 3 source is placed with its top-left corner at (at_x,
  // at_y), which may lie off the canvas.
  void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer&) override {
    ++draws;
    DrawRectangle(x1, y1, x2, y2);
    DrawBitmap(bmp, at_x, at_y, 5, 3, 0, 0, 5, 3, BMP_NORMALSCALED);
  }
  BaseBitmap* bmp = nullptr;
  LONG at_x = 0, at_y = 0;
  int draws = 0;
};

class AreaDialog : public GeDialog {
 public:
  Bool CreateLayout() override {
    // The user area gets ID 7. Button 8 and menu item 9 both reach Command with their IDs.
    AddUserArea(7, 0);
    AttachUserArea(area, 7, 4);
    AddButton(8, 0, 0, 0, String("Count"));
    MenuFlushAll();
    MenuSubBegin(String("Menu"));
    MenuAddString(9, String("Count"));
    MenuSubEnd();
    return MenuFinished();
  }
  Bool Command(LONG id, const BaseContainer&) override {
    commands.push_back(id);
    return TRUE;
  }
  ImageArea area;
  std::vector<LONG> commands;
};

class UserAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    const std::string file = (dir_.path() / "a.tif").string();
    ASSERT_TRUE(WriteTestTiff(file, 5, 3));
    ASSERT_EQ(bmp_->Init(Filename(file.c_str())), BITMAP_LOADED);
    dlg_.area.bmp = bmp_;
  }
  void TearDown() override {
    hostctl::ScriptModal({});
    BaseBitmap::Free(bmp_);
  }

  TempDir dir_;
  // Allocated as the fixture is built and freed in TearDown, after SetUp loaded the TIFF into it.
  BaseBitmap* bmp_ = BaseBitmap::Alloc();
  AreaDialog dlg_;
};

// Places where the image lies partly or wholly off the 4 x 4 canvas.
TEST_F(UserAreaTest, DrawnImageIsClippedToTheCanvas) {
  // The expected pixel at canvas (cx, cy) is source pixel (cx - x, cy - y) when that falls inside
  // 5 x 3; otherwise it is the background. For example, at offset (-2,-1) canvas (0,0) shows
  // source (2,1). The difference is taken in long long because 0 - INT_MIN overflows int.
  for (auto [x, y] : {std::pair{0, 0}, {-2, -1}, {2, 3}, {-5, 0}, {4, 0}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN}}) {
    dlg_.area.at_x = x;
    dlg_.area.at_y = y;
    ASSERT_TRUE(dlg_.Open(DLG_TYPE_MODAL, 1, -1, -1, 10, 10));
    ASSERT_EQ(dlg_.area.CanvasWidth(), 4);
    for (LONG cy = 0; cy < 4; ++cy) {
      for (LONG cx = 0; cx < 4; ++cx) {
        const long long sx = static_cast<long long>(cx) - x, sy = static_cast<long long>(cy) - y;
        const bool inside = sx >= 0 && sx < 5 && sy >= 0 && sy < 3;
        const ULONG want = inside ? TestPixel(static_cast<LONG>(sx), static_cast<LONG>(sy)) : GeUserArea::background;
        EXPECT_EQ(dlg_.area.CanvasPixel(cx, cy), want) << "at " << x << "," << y << " pixel " << cx << "," << cy;
      }
    }
  }
}

// The script presses 8, chooses 9, and then chooses 12, which yields no command. The close ends
// the dialog, so the press after it is never played and the commands are just 8,9. The modal
// dialog draws once.
TEST_F(UserAreaTest, ModalDialogDrawsPlaysItsScriptUntilClosedAndReturnsClosed) {
  hostctl::ScriptModal({{hostctl::ModalStepKind::press, 8},
                        {hostctl::ModalStepKind::choose_menu, 9},
                        {hostctl::ModalStepKind::choose_menu, 12},  // not in the menu
                        {hostctl::ModalStepKind::close, 0},
                        {hostctl::ModalStepKind::press, 8}});
  ASSERT_TRUE(dlg_.Open(DLG_TYPE_MODAL, 1, -1, -1, 10, 10));
  EXPECT_EQ(dlg_.area.draws, 1);
  EXPECT_EQ(dlg_.commands, (std::vector<LONG>{8, 9}));
  EXPECT_FALSE(dlg_.IsOpen());
  EXPECT_EQ(hostctl::FindOpenDialog(1), nullptr);
  // The script is used up: the next opening plays nothing.
  ASSERT_TRUE(dlg_.Open(DLG_TYPE_MODAL, 1, -1, -1, 10, 10));
  EXPECT_EQ(dlg_.commands.size(), 2u);
}

// An asynchronous dialog takes no script steps and has not drawn while open.
TEST_F(UserAreaTest, AsynchronousDialogStaysOpenWithoutDrawing) {
  hostctl::ScriptModal({{hostctl::ModalStepKind::press, 8}});
  ASSERT_TRUE(dlg_.Open(DLG_TYPE_ASYNC, 1, -1, -1, 10, 10));
  EXPECT_TRUE(dlg_.IsOpen());
  EXPECT_EQ(dlg_.area.draws, 0);
  EXPECT_TRUE(dlg_.commands.empty());
  dlg_.Close();
}

// The host finds a modal dialog after its command returned, to read what it
// drew, and forgets it when it goes or another dialog opens under its ID.
TEST_F(UserAreaTest, ClosedDialogIsFoundUntilItGoesOrIsReplaced) {
  // Opening other under ID 1 replaces dlg_. Once other is destroyed, ID 1 finds nothing, not dlg_.
  EXPECT_EQ(hostctl::FindDialog(1), nullptr);
  ASSERT_TRUE(dlg_.Open(DLG_TYPE_MODAL, 1, -1, -1, 10, 10));
  EXPECT_EQ(hostctl::FindDialog(1), &dlg_);
  EXPECT_EQ(hostctl::FindDialog(2), nullptr);
  {
    AreaDialog other;
    ASSERT_TRUE(other.Open(DLG_TYPE_MODAL, 1, -1, -1, 10, 10));
    EXPECT_EQ(hostctl::FindDialog(1), &other);
  }
  EXPECT_EQ(hostctl::FindDialog(1), nullptr);
  ASSERT_TRUE(dlg_.Open(DLG_TYPE_MODAL, 2, -1, -1, 10, 10));
  EXPECT_EQ(hostctl::FindDialog(2), &dlg_);
}

}  // namespace
