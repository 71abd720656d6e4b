// String resources of a module.
//
// A module's string table is the text file res/strings.txt in its folder, one
// entry a line: a decimal ID, white space, then the text to the end of the
// line. Lines that are empty or start with '#' are skipped; the escapes \n, \t
// and \\ stand for a line break, a tab and a backslash.
#pragma once

#include <memory>

#include "hostsdk/hs_string.h"

class GeResource {
 public:
  GeResource();
  ~GeResource();
  GeResource(const GeResource&) = delete;
  GeResource& operator=(const GeResource&) = delete;

  // Loads the string table of the module in `module_folder`; FALSE when the
  // table cannot be read or holds a malformed line.
  Bool Init(const Filename& module_folder);
  // Loads the host's own global string table.
  Bool InitAsGlobal();
  void Free();
  Bool IsLoaded() const;
  // The text of `id`, or the empty string when the ID is missing.
  String LoadString(LONG id) const;

 private:
  struct Table;
  std::unique_ptr<Table> table_;
};

// --- Entry glue: compiled into the module ---

// The module's strings by ID; the empty string for a missing ID.
String GeLoadString(LONG id);
// The module's own folder, as the host handed it over at system init.
Filename GeGetPluginPath();
// Releases the module's string resources.
void FreeResource();
