// vantrel-host sample NAME FILE, once the module has started: the sample's
// document made (with the file it writes beside FILE, if any) and written to
// the scene file FILE.
#pragma once

#include <string>

#include "samples/sample_table.h"

// False, with the line naming the file and why in error, when the scene file
// was not written. A sample that lost memory while it was made is not
// written: its maker says nothing of what it left out.
bool WriteSampleScene(const SampleScene& sample, const std::string& file, std::string& error);
