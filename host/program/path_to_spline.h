// vantrel-host p2s FILE OUT --source NAME [--mode N] [--first N] [--last N]
//                  [--samples N] [--one-spline] [--growth] [--reference NAME]
//                  [--pattern-root NAME] [--pattern-spline NAME] [--pattern-unit NAME]
//
// Opens the path-to-spline command's dialog on the loaded document, sets
// each given setting as a user would (objects by name) and presses create:
// the document then holds the recorded splines. Unset settings keep the
// dialog's start values; growth objects are off unless --growth is given.
//
// A name no object of FILE has (named with FILE), a dialog that does not open and a run that met a
// refused allocation are reported in `error` (the last as out of memory: the
// command builds what memory allowed and says nothing, and what it built is
// no recording to write). A number its dialog field does not take (a mode
// other than the three choices, a frame outside the document's, a sample
// count outside 1..10000) is reported in `problem`, with the field's range.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "hostsdk/hostsdk.h"

// A number the options put into a dialog field.
struct P2sNumber {
  LONG gadget = 0;
  LONG value = 0;
  std::string option;  // as given, for a line about it; empty for a checkbox
};

struct P2sOptions {
  std::string file, out;
  std::vector<P2sNumber> numbers;
  std::vector<std::pair<LONG, std::string>> links;  // gadget, object name
  bool has_source = false;
};

// The dialog gadgets of the options; 0 for an option that sets none.
LONG P2sNumberGadget(const std::string& option);
LONG P2sLinkGadget(const std::string& option);
// The growth checkbox and the one-spline checkbox.
inline constexpr LONG kP2sGrowthBox = 10048;
inline constexpr LONG kP2sOneSplineBox = 10038;

// Runs the command on the active document `doc`; false, with the reason in
// error or problem, when the recording was not made.
bool RecordPaths(BaseDocument* doc, const P2sOptions& o, std::string& error, std::string& problem);
