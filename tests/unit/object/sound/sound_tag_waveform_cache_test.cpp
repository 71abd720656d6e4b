// The sound variation tag's waveform button keeps its last drawing while the
// sound it shows stays the same; a slot's load button makes it draw anew.
#include <gtest/gtest.h>

#include "hostsdk/hs_bitmap.h"
#include "unit/object/sound/sound_tag_fixture.h"

namespace waveform_cache_test {

using sound_test::ChannelLoad;

// A size no drawing of the waveform has: a bitmap of it is the cached one.
constexpr LONG cached_width = 3;
constexpr LONG cached_height = 5;

class WaveformCacheTest : public sound_test::SoundTagTest {
 protected:
  void SetUp() override {
    SoundTagTest::SetUp();
    ASSERT_NE(MakeSweepTag(), nullptr);
    wave_button_ = sound_tag_variant(plugin_ids::sound_tag_sweep)->wave_button();
    // As after a drawing of the current sound.
    Hdraw_soundBitmap_B_parms& display = Core().display;
    display.cached = BaseBitmap::Alloc();
    ASSERT_NE(display.cached, nullptr);
    ASSERT_EQ(display.cached->Init(cached_width, cached_height, 24, 0), BITMAP_LOADED);
    display.drawn_checksum = Core().evaluated_sound.checksum;
    display.time_offset = Core().relevant.time_offset;
  }
  // Asks for the waveform: true when the answer is the cached drawing.
  bool AnsweredFromCache() {
    BaseBitmap* bmp = hostctl::RequestButtonBitmap(tag_, wave_button_);
    const bool cached = bmp && bmp->GetBw() == cached_width && bmp->GetBh() == cached_height;
    BaseBitmap::Free(bmp);
    return cached;
  }
  LONG wave_button_ = 0;
};

TEST_F(WaveformCacheTest, TheSameSoundIsAnsweredFromTheCache) {
  EXPECT_TRUE(AnsweredFromCache());
  EXPECT_TRUE(AnsweredFromCache());
}

// The press changes no sound here (the file selector is cancelled), yet the
// next request must not answer the old drawing.
TEST_F(WaveformCacheTest, ASlotsLoadButtonMakesTheNextRequestDrawAnew) {
  ASSERT_TRUE(AnsweredFromCache());
  hostctl::PressButton(tag_, ChannelLoad(2));
  ASSERT_EQ(Core().eval_settings.slot_index[2], -1);
  EXPECT_FALSE(AnsweredFromCache());
}

}  // namespace waveform_cache_test
