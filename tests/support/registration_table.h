// What the module registers at start-up, in order: one row per step that
// registers a plug-in (the icon lists of step 4 are checked on their own).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "hostsdk/hs_resource.h"

struct ExpectedRegistration {
  int step;
  const char* kind;
  LONG id;
  LONG name_string;    // 0: the name is `literal_name`
  const char* literal_name;
};

inline constexpr ExpectedRegistration kRegistrationTable[] = {
    {1, "object", 1029851, 10022, ""},    {2, "scenehook", 1029980, 0, "_"},   {3, "command", 1018159, 10009, ""},
    {5, "object", 1018445, 10007, ""},    {6, "tag", 1028513, 10007, ""},      {7, "object", 1029141, 10001, ""},
    {8, "tag", 1029142, 10001, ""},       {9, "object", 1029143, 10002, ""},   {10, "tag", 1029144, 10002, ""},
    {11, "object", 1028534, 10015, ""},   {12, "heading", 1011478, 10024, ""}, {13, "heading", 1011479, 10025, ""},
    {14, "heading", 1029145, 10026, ""},  {15, "heading", 1029146, 10027, ""}, {16, "object", 1018443, 10005, ""},
    {17, "tag", 1028515, 10005, ""},      {18, "object", 1028681, 10016, ""},  {19, "tag", 1028682, 10016, ""},
    {20, "object", 1029027, 10019, ""},   {21, "object", 1029028, 10020, ""},  {22, "command", 1018441, 10011, ""},
    {23, "object", 1029025, 10018, ""},   {24, "tag", 1029026, 10017, ""},     {25, "tag", 1029380, 10021, ""},
    {26, "object", 1029012, 10023, ""},   {27, "object", 1018163, 10008, ""},  {28, "object", 1018162, 10014, ""},
    {29, "tag", 1028517, 10014, ""},      {30, "object", 1024320, 0, "Tween/Helper"},
    {31, "library", 1028590, 0, ""},
};

// The sound-playback library's ID on hosts up to API 12999.
inline constexpr LONG kOldSoundLibraryId = 1028589;

// The expected "KIND ID NAME" lines (a library line ends after its ID), names
// read from `strings`, without the steps in `skipped`.
inline std::vector<std::string> ExpectedRegistrationLines(const GeResource& strings, LONG api_version,
                                                          const std::set<int>& skipped = {}) {
  std::vector<std::string> lines;
  for (const ExpectedRegistration& r : kRegistrationTable) {
    if (skipped.count(r.step)) continue;
    const LONG id = r.step == 31 && api_version <= 12999 ? kOldSoundLibraryId : r.id;
    const std::string name = r.name_string ? strings.LoadString(r.name_string).str() : r.literal_name;
    lines.push_back(std::string(r.kind) + " " + std::to_string(id) + (name.empty() ? "" : " " + name));
  }
  return lines;
}
