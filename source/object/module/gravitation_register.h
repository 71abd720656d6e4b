// Registration of every plug-in of the module, in its fixed order.
#pragma once

#include <span>

#include "hostsdk/hs_bitmap.h"
#include "hostsdk/hs_plugin.h"
#include "hostsdk/hs_string.h"

// Registers every plug-in of the module, then switches on allocation
// counting. Always TRUE: a refused registration does not stop the ones after it.
Bool RegisterGravitation();
// Steps of the last RegisterGravitation (1 to 31, in registration order)
// that registered nothing: refused by the host, icons that did not load, or
// a menu heading whose string switches it off.
std::span<const LONG> registration_refused_steps();

// Registers one object plug-in of the module's key table, chosen by key.
class HRegCaller_4_splineobj_base {
 public:
  explicit HRegCaller_4_splineobj_base(LONG object_key) : key(object_key) {}
  // FALSE for a key that is not in the table; else the registration's
  // answer. The argument is not read.
  Bool regist(LONG unused);

  LONG key;
};

// Loads both icons from the res folder and registers the object only when
// both load.
Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             String bigIconFile, String smallIconFile, LONG level);
// Registers the description (unless `description` is empty; FALSE without
// registering when it is refused), then the object with its callbacks chosen
// by the info bits.
Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             BaseBitmap* bigIcon, BaseBitmap* smallIcon, LONG level, void* data);
// The same without icons or data.
Bool my_RegisterObjectPlugin(LONG id, const String& name, LONG info, DataAllocator alloc, const String& description,
                             LONG level);

// Registers the menu heading `plugin_id` with the text of string `string_id`:
// -1 when the string is empty, 0 when it has one character (a one-character
// string switches its heading off), 1 when the heading was handed to the host.
LONG handle_menu_separator_resversion(LONG plugin_id, LONG string_id);
