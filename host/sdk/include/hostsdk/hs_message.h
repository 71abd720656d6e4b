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
