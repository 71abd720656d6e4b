/*
 * Frees the module's two global sound lists, each a chain of 64-slot blocks, at plug-in end. Each
 * list is emptied completely before any of its memory is freed.
 */
#include "object/sound/sndpatch2.h"

Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_record = nullptr;
Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record = nullptr;

void Tmy_new_single_sound_info::leermachen_modus_0() {}

namespace {

void free_sound_list(Tmy_new_single_sound_liste*& head) {
  // Entries are emptied before any is freed: an entry may still refer to
  // another one while it lets go.
  for (Tmy_new_single_sound_liste* block = head; block; block = block->next) {
    for (Tmy_new_single_sound_info* entry : block->entries) {
      if (entry) entry->leermachen_modus_0();
    }
  }
  // In the second pass every slot is deleted and nulled, including slots that are already null,
  // where delete does nothing.
  for (Tmy_new_single_sound_liste* block = head; block;) {
    for (Tmy_new_single_sound_info*& entry : block->entries) {
      delete entry;
      entry = nullptr;
    }
    // next is read before the block is deleted, because the block's memory cannot be read
    // afterwards.
    Tmy_new_single_sound_liste* next = block->next;
    delete block;
    block = next;
  }
  // The head is set to null so that a later call sees an empty list.
  head = nullptr;
}

}  // namespace

void glob_Tmy_new_single_sound_liste_first_entfernen() {
  free_sound_list(Tmy_new_single_sound_liste_first_record);
  free_sound_list(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record);
}
