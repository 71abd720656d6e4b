// A host with sounds bound to the module and an empty sound store, which is
// freed again (as at module end) before the leak checks run.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hostctl/files.h"
#include "hostctl/host.h"
#include "object/sound/store/sndpatch2.h"
#include "object/sound/store/sndpatch2_save.h"
#include "unit/my_standards/sndpatch/sound_layer_fixture.h"

class SoundStoreTest : public SoundLayerTest {
 protected:
  SoundStoreTest() { ResetStore(); }
  void TearDown() override {
    ResetStore();
    hostctl::ForceByteOrder(0);
    SoundLayerTest::TearDown();
  }
  static void ResetStore() {
    glob_Tmy_new_single_sound_liste_first_entfernen();
    Tmy_new_single_sound_liste_first_save_run = Tmy_new_single_sound_liste_first{};
  }

  static Tmy_new_single_sound_liste* MainList() { return first_block_made(Tmy_new_single_sound_liste_first_record); }
  static Tmy_new_single_sound_liste* PlayList() {
    return first_block_made(*Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference());
  }
  static Tmy_new_single_sound_info* MainEntry(LONG index) {
    return Tmy_new_single_sound_liste_first_record ? Tmy_new_single_sound_liste_first_record->entry_at(index)
                                                   : nullptr;
  }

  // The entries a list holds, in index order.
  static std::vector<const Tmy_new_single_sound_info*> Entries(const Tmy_new_single_sound_liste* first) {
    std::vector<const Tmy_new_single_sound_info*> entries;
    for (const Tmy_new_single_sound_liste* block = first; block; block = block->next) {
      for (const Tmy_new_single_sound_info* entry : block->entries) {
        if (entry) entries.push_back(entry);
      }
    }
    return entries;
  }

  // The samples an entry holds.
  static std::vector<WORD> Samples(const Tmy_new_single_sound_info* entry) {
    std::vector<WORD> samples;
    if (!entry || !entry->sound) return samples;
    samples.resize(static_cast<std::size_t>(entry->sound->byte_count / 2));
    if (!samples.empty()) std::memcpy(samples.data(), entry->sound->samples, samples.size() * 2);
    return samples;
  }

  // Adds 16-bit samples to a list as a new entry keyed by their own checksum.
  static LONG AddRaw(Tmy_new_single_sound_liste* list, const std::vector<WORD>& samples) {
    Tchecksum16_type cs;
    Tchecksum16_calc::go_compsoundchecksum(samples.data(), cs, static_cast<LONG>(samples.size()),
                                           CHECKSUM_LAYOUT_16BIT_MONO, 0);
    LONG index = -1;
    list->new_sound_from_existing_sound_RAW(reinterpret_cast<const char*>(samples.data()),
                                            static_cast<LONG>(samples.size()), 1, cs, &index);
    return index;
  }

  hostctl::AllocFailureGuard failures_;
};
