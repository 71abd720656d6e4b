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

TEST(SoundTagRowsTest, EachRegisteredTagsVariantIsTheOneItsGeneratorsRowPointsTo) {
  for (const Tplugin_row* row : plugin_rows()) {
    if (row->kind != Tplugin_kind::object || !registered_tag(row->sound_tag)) continue;
    const SoundVarTag_variant* v = sound_tag_variant(row->sound_tag);
    ASSERT_NE(v, nullptr) << "type " << row->id;
    EXPECT_EQ(v, row->sound_variant) << "type " << row->id;
    EXPECT_EQ(v->tag_id, row->sound_tag);
    EXPECT_EQ(v->generator_id, row->id);
    EXPECT_EQ(v->generator_defaults, row->sound_defaults);
    EXPECT_EQ(v->ids_b.id[34], row->sound_tag);  // the tag's own ID among its panel IDs
  }
  // A tag no generator row points to a variant for has none.
  EXPECT_EQ(sound_tag_variant(plugin_ids::sound_tag_1028516), nullptr);
  EXPECT_EQ(sound_tag_variant(plugin_ids::bender_tag), nullptr);
}

}  // namespace
