// The sound store: the module-wide lists of mono sounds.
#pragma once

#include "hostsdk/hs_types.h"

// One mono sound of the store.
class Tmy_new_single_sound_info {
 public:
  // Lets go of everything the entry holds, leaving it empty.
  void leermachen_modus_0();
};

// One block of a sound list: the next block and 64 entry slots.
struct Tmy_new_single_sound_liste {
  static constexpr LONG entries_per_block = 64;
  Tmy_new_single_sound_liste* next;
  Tmy_new_single_sound_info* entries[entries_per_block];
};

// Heads of the two sound lists; null while a list has no block.
extern Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_record;
extern Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record;

// Frees both lists at plug-in end: first every present entry is emptied, then
// entries and blocks are freed, and the heads are left null.
void glob_Tmy_new_single_sound_liste_first_entfernen();
