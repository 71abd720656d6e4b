// Messages the host sends to nodes, and the records they carry.
//
// The data pointer of HostAtom::Message points at the record of the message
// (or is null for messages without one); the record lives for the call only.
#pragma once

#include "hostsdk/hs_container.h"

class BaseDocument;
class GeListNode;

// Messages 5, 7 and 20 carry no record (their data is null).
enum : LONG {
  MSG_UPDATE = 5,                         // the node changed: rebuild what depends on it
  MSG_INSTANCE_LINKED = 7,                // an instance object's link was set
  MSG_DESCRIPTION_CHECKUPDATE = 17,       // DescriptionCheckUpdate
  MSG_DESCRIPTION_COMMAND = 18,           // DescriptionCommand
  MSG_DESCRIPTION_PREPARE = 20,           // the node's settings are about to be used
  MSG_DESCRIPTION_CHECKDRAGANDDROP = 26,  // DescriptionCheckDragAndDrop
};

// A parameter was changed by the user.
struct DescriptionCheckUpdate {
  BaseDocument* doc = nullptr;
  GeListNode* node = nullptr;       // the node whose parameter changed
  const DescID* descid = nullptr;   // the parameter
};

// A button parameter was pressed.
struct DescriptionCommand {
  DescID id;  // the button
};

// Something is dragged onto a link parameter; set result to accept it.
struct DescriptionCheckDragAndDrop {
  DescID id;                          // the parameter
  GeListNode* element = nullptr;      // what is dragged
  Bool result = TRUE;
};

class BaseBitmap;

enum : LONG {
  MSG_DESCRIPTION_GETBITMAP = 27,        // DescriptionGetBitmap
  MSG_DESCRIPTION_EDIT_DONE = 31,        // no record: the edit that the last check-update announced is complete
  MSG_DOCUMENTINFO = 1001078,            // DocumentInfo
  MSG_DOCUMENT_TIMES = 1001090,          // no record: the document's times may have changed
};

// A bitmap button asks its node for the bitmap to show. The node puts a bitmap
// from BaseBitmap::Alloc into bmp; from then on it belongs to the host.
struct DescriptionGetBitmap {
  DescID id;                   // the button
  BaseBitmap* bmp = nullptr;
};

// Kinds of MSG_DOCUMENTINFO.
enum : LONG {
  MSG_DOCUMENTINFO_TYPE_LOAD = 1001,        // after the document was loaded
  MSG_DOCUMENTINFO_TYPE_MERGE = 1002,       // after a document was merged into it
  MSG_DOCUMENTINFO_TYPE_SETACTIVE = 1003,
  MSG_DOCUMENTINFO_TYPE_SAVE_BEFORE = 1004,
  MSG_DOCUMENTINFO_TYPE_SAVE_AFTER = 1005,
  MSG_DOCUMENTINFO_TYPE_SAVEPROJECT_BEFORE = 1006,
  MSG_DOCUMENTINFO_TYPE_SAVEPROJECT_AFTER = 1007,
};

// What happens to a whole document; the host tells every tag of it.
struct DocumentInfo {
  LONG type = 0;
  BaseDocument* doc = nullptr;
};
