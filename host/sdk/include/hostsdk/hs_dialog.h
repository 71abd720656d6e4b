// Dialogs and user areas. The stand-in host shows no windows: a dialog's
// layout calls build a tree of gadgets that the host controls read and set
// (hostctl/dialogs.h), and Open runs CreateLayout and InitValues at once.
//
// Call everything from the host's main thread, inside a call the host made.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_link.h"
#include "hostsdk/hs_string.h"

class BaseBitmap;
class BaseDocument;
class BaseList2D;
class GeUserArea;

// Dialog types of GeDialog::Open.
enum : LONG {
  DLG_TYPE_MODAL = 10,
  DLG_TYPE_ASYNC = 20,
};

// The custom gadget of a link box, and the settings entry that hides its
// drag-and-drop menu.
enum : LONG { CUSTOMGUI_LINKBOX = 1009415 };

// A link box: one link to a node, resolved in a document.
class LinkBoxGui {
 public:
  // The linked node when it lies in doc (or in no document when doc is null).
  BaseList2D* GetLink(const BaseDocument* doc) const;
  Bool SetLink(BaseList2D* node);

 private:
  BaseLink link_;
};

enum class GadgetKind { Group, Static, ComboBox, Number, Button, Checkbox, LinkBox, UserArea };

// One gadget of a dialog's layout, in the order of the layout calls.
struct DialogGadget {
  LONG id = 0;
  GadgetKind kind = GadgetKind::Static;
  String label;  // text, button name or group title
  LONG layout_flags = 0;
  LONG min_width = 0;
  LONG group = -1;  // index of the enclosing group, -1 at the top
  LONG columns = 0, rows = 0, group_flags = 0;  // groups
  LONG value = 0;   // numbers, combo boxes, checkboxes
  LONG min = std::numeric_limits<LONG>::min();
  LONG max = std::numeric_limits<LONG>::max();
  std::vector<std::pair<LONG, String>> entries;  // combo box children
  std::shared_ptr<LinkBoxGui> link;              // link boxes
  GeUserArea* user_area = nullptr;               // user areas, once attached
};

// One entry of a dialog's menu, in the order of the menu calls. A sub-menu
// title has id 0; `depth` counts the sub-menus it lies in.
struct DialogMenuEntry {
  LONG id = 0;
  String text;
  LONG depth = 0;
};

class GeDialog {
 public:
  GeDialog() = default;
  GeDialog(const GeDialog&) = delete;
  GeDialog& operator=(const GeDialog&) = delete;
  virtual ~GeDialog();

  // --- Callbacks ---
  virtual Bool CreateLayout();  // TRUE
  virtual Bool InitValues();    // TRUE
  // A gadget was changed or pressed; msg carries nothing in this host.
  virtual Bool Command(LONG id, const BaseContainer& msg);  // TRUE
  virtual Bool Message(const BaseContainer& msg, BaseContainer& result);  // TRUE

  // Builds the layout afresh and sets the start values; FALSE when
  // CreateLayout answers FALSE. An asynchronous dialog stays open until Close.
  // A modal one (DLG_TYPE_MODAL) also lets its user areas draw, then plays the
  // steps a test scripted (hostctl::ScriptModal) and returns closed. The
  // host notes every call's arguments (hostctl::DialogOpenings).
  Bool Open(LONG type, LONG plugin_id, LONG x, LONG y, LONG w, LONG h, LONG sub_id = 0);
  Bool Close();
  Bool IsOpen() const { return open_; }
  LONG OpenType() const { return open_type_; }

  // --- Layout ---
  // Loads the dialog resource `id` of the module: the text file
  // res/dialogs/<id>.dlg in the module's folder. TRUE when it is there; the
  // host lays it out itself. The other arguments have no effect.
  Bool LoadDialogResource(LONG id, void* ignored, LONG flags);
  Bool SetTitle(const String& title);
  const String& GetTitle() const { return title_; }
  Bool GroupBegin(LONG id, LONG flags, LONG cols, LONG rows, const String& title, LONG group_flags);
  Bool GroupEnd();
  Bool GroupSpace(LONG x, LONG y);
  Bool GroupBorderSpace(LONG left, LONG top, LONG right, LONG bottom);
  Bool GroupBorder(LONG border);
  Bool AddStaticText(LONG id, LONG flags, LONG w, LONG h, const String& text, LONG border);
  Bool AddComboBox(LONG id, LONG flags, LONG w = 0, LONG h = 0);
  Bool AddChild(LONG id, LONG sub_id, const String& text);
  Bool AddEditNumberArrows(LONG id, LONG flags, LONG w = 0, LONG h = 0);
  Bool AddButton(LONG id, LONG flags, LONG w, LONG h, const String& name);
  Bool AddCheckbox(LONG id, LONG flags, LONG w, LONG h, const String& name);
  // A link box for CUSTOMGUI_LINKBOX, owned by the dialog; null otherwise.
  void* AddCustomGui(LONG id, LONG plugin_id, const String& name, LONG flags, LONG w, LONG h,
                     const BaseContainer& settings);

  Bool AddUserArea(LONG id, LONG flags, LONG w = 0, LONG h = 0);
  // Binds ua to the user area gadget `id`; the dialog does not own it.
  Bool AttachUserArea(GeUserArea& ua, LONG id, LONG user_area_flags);

  // --- Menu ---
  Bool MenuFlushAll();
  Bool MenuSubBegin(const String& title);
  Bool MenuSubEnd();
  Bool MenuAddString(LONG id, const String& text);
  Bool MenuFinished();
  const std::vector<DialogMenuEntry>& Menu() const { return menu_; }

  // Nothing is kept between sessions in this host: FALSE.
  Bool RestoreLayout(LONG plugin_id, LONG sub_id, void* secret);

  // --- Values ---
  // Stores the value as given (the range is kept for the user's edits).
  Bool SetLong(LONG id, LONG value, LONG min = std::numeric_limits<LONG>::min(),
               LONG max = std::numeric_limits<LONG>::max());
  Bool GetLong(LONG id, LONG& value) const;
  Bool SetBool(LONG id, Bool value);
  Bool GetBool(LONG id, Bool& value) const;

  // --- What the host reads ---
  const std::vector<DialogGadget>& Gadgets() const { return gadgets_; }
  DialogGadget* FindGadget(LONG id);
  const DialogGadget* FindGadget(LONG id) const;

 private:
  Bool Add(DialogGadget gadget);

  void DrawUserAreas();
  void PlayScript();

  std::vector<DialogGadget> gadgets_;
  std::vector<LONG> open_groups_;
  std::vector<DialogMenuEntry> menu_;
  LONG menu_depth_ = 0;
  String title_;
  bool open_ = false;
  LONG open_type_ = 0;
};

// Modes of GeUserArea::DrawBitmap.
enum : LONG { BMP_NORMAL = 0, BMP_NORMALSCALED = 256 };

// A gadget the module draws itself. The host sizes it by GetMinSize and calls
// DrawMsg over it; the drawing calls paint an RGBA canvas of that size
// (0xRRGGBBAA, row 0 at the top), clipped to it.
class GeUserArea {
 public:
  GeUserArea() = default;
  GeUserArea(const GeUserArea&) = delete;
  GeUserArea& operator=(const GeUserArea&) = delete;
  virtual ~GeUserArea();

  // --- Callbacks ---
  virtual Bool Init();        // TRUE
  virtual Bool InitValues();  // TRUE
  virtual Bool GetMinSize(LONG& w, LONG& h);  // FALSE: no wish
  virtual void Sized(LONG w, LONG h);
  virtual void DrawMsg(LONG x1, LONG y1, LONG x2, LONG y2, const BaseContainer& msg);

  // --- Drawing, inside DrawMsg ---
  Bool OffScreenOn();
  // Fills the rectangle with the area's background colour.
  void DrawRectangle(LONG x1, LONG y1, LONG x2, LONG y2);
  // Copies the source region (sx, sy, sw, sh) of bmp to (x, y, w, h), scaled
  // to fit; pixels outside the canvas are dropped.
  void DrawBitmap(const BaseBitmap* bmp, LONG x, LONG y, LONG w, LONG h, LONG sx, LONG sy, LONG sw, LONG sh,
                  LONG mode);

  // --- What the host reads ---
  // Makes a w x h canvas in the background colour (an empty one for sizes below 1).
  void ResizeCanvas(LONG w, LONG h);
  LONG CanvasWidth() const { return canvas_w_; }
  LONG CanvasHeight() const { return canvas_h_; }
  // 0 outside the canvas.
  ULONG CanvasPixel(LONG x, LONG y) const;

  static constexpr ULONG background = 0x303030FF;

 private:
  void Put(LONG x, LONG y, ULONG rgba);

  LONG canvas_w_ = 0;
  LONG canvas_h_ = 0;
  std::vector<ULONG> canvas_;
};

// Small modal questions to the user. The headless host shows nothing: it
// records each text and takes the user's answers from what a test scripted
// (hostctl/questions.h).
// Shows text with an OK button.
void MessageDialog(const String& text);
// Asks text as a yes/no question; TRUE for yes. With nothing scripted the
// user says no.
Bool QuestionDialog(const String& text);
