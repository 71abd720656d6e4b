// Which sound variation tag belongs to which generator is said once, by the
// generator's row; the tag core's pairing agrees with it.
#include <gtest/gtest.h>

#include "object/framework/plugin_table.h"
#include "object/sound/tag/soundvartag_variants.h"

namespace {

bool registered_tag(LONG id) {
  const Tplugin_row* row = plugin_row(id);
  return row && row->kind == Tplugin_kind::tag;
}

TEST(SoundTagRowsTest, EveryRegisteredSoundTagIsNamedByExactlyOneGeneratorRow) {
  int registered = 0;
  for (const LONG* tag = get_soundtagids_list(); *tag != -1; ++tag) {
    if (!registered_tag(*tag)) continue;
    ++registered;
    int naming_rows = 0;
    for (const Tplugin_row* row : plugin_rows()) {
      if (row->kind == Tplugin_kind::object && row->sound_tag == *tag) ++naming_rows;
    }
    EXPECT_EQ(naming_rows, 1) << "tag " << *tag;
  }
  EXPECT_EQ(registered, 6);
}

TEST(SoundTagRowsTest, TagAndGeneratorPairExactlyWhenTheGeneratorsRowNamesTheTag) {
  for (const LONG* tag = get_soundtagids_list(); *tag != -1; ++tag) {
    for (const Tplugin_row* row : plugin_rows()) {
      if (row->kind != Tplugin_kind::object) continue;
      const bool named = registered_tag(*tag) && row->sound_tag == *tag;
      EXPECT_EQ(check_NodeId_tag_vs_object_ok(*tag, row->id) != FALSE, named) << "tag " << *tag << ", type " << row->id;
    }
  }
}

}  // namespace
