// The sound store: two module-wide lists of mono sounds (signed 16-bit
// samples at 44100 Hz), each a chain of blocks of 64 entries. An entry's index
// stays valid for the life of the module; equal sounds are stored once and
// their holders count themselves in the entry's usage count.
//
// The main list holds the channels the tags' slots refer to; the
// play/scrub/evaluate list holds each tag's evaluated sound.
#pragma once

#include <mutex>

#include "hostsdk/hs_types.h"
#include "object/sound/store/sndpatch2_checksum.h"

struct Sound_bearbeitet_arrayA_compute_struct;

// The one lock over both lists and every analysis record: value requests may
// come from evaluation threads while the main thread loads, cleans up or
// ends the module. Recursive, as store operations call one another.
std::recursive_mutex& sound_store_mutex();

// The samples of one entry.
struct Tmy_new_single_sound {
  char* samples = nullptr;  // from the module's allocator
  LONG byte_count = 0;      // 2 per sample
};

// One mono sound of the store.
class Tmy_new_single_sound_info {
 public:
  Tmy_new_single_sound_info() = default;
  ~Tmy_new_single_sound_info();
  Tmy_new_single_sound_info(const Tmy_new_single_sound_info&) = delete;
  Tmy_new_single_sound_info& operator=(const Tmy_new_single_sound_info&) = delete;

  // Lets go of the samples and the analysis; checksum, usage count and write
  // counter stay.
  // Answers 1.
  LONG leermachen_modus_0();
  // TRUE when the entry is in use (not free) and holds a sample record.
  bool shareable() const { return usage != -1 && sound != nullptr; }

  Tchecksum16_type checksum;
  Tmy_new_single_sound* sound = nullptr;  // null when the entry holds no samples
  Sound_bearbeitet_arrayA_compute_struct* analysis = nullptr;  // play/scrub/evaluate entries, once asked for
  // The analysis is a record of the layer above the store: whoever makes one
  // leaves here how it is freed.
  void (*free_analysis)(Sound_bearbeitet_arrayA_compute_struct*) = nullptr;
  LONG usage = 0;                         // holders; -1 marks a free entry
  LONG write_counter = -1;                // writes of the entry into `write_stream`
  LLONG write_stream = 0;                 // serial of the stream the counter counts for; 0 none
};

// One block of a sound list: the next block, 64 entry slots, and the index of
// its first slot. Operations on a list are called on its first block.
struct Tmy_new_single_sound_liste {
  static constexpr LONG entries_per_block = 64;
  Tmy_new_single_sound_liste* next;
  Tmy_new_single_sound_info* entries[entries_per_block];
  LONG base;

  // The slot holding entry `index` in the chain from this block; null when no
  // block holds that index.
  Tmy_new_single_sound_info** get_ref_arrentry_doit(LONG index);
  // The entry of `index`; null when there is none.
  Tmy_new_single_sound_info* entry_at(LONG index);
  // The first free slot (never used, or an entry at usage -1, which is
  // emptied first); all taken: with grow non-zero a new block at the end
  // gives its first slot, else -1. -1 also when no block can be had.
  LONG find_free_entry_num(LONG grow);
  // The one search for sharing: 1 and the index of the first entry in use
  // whose checksum equals cs and whose samples equal the given ones (byte
  // count included); 0 when there is none. Free entries and entries without
  // samples are never matched.
  LONG check_checksum_inlist(const Tchecksum16_type& cs, const char* samples, LONG byte_count, LONG* index);
  // The same search where the wanted samples are not at hand as a whole:
  // same(stored, wanted) compares an entry's byte_count bytes (null when it
  // has none) with them.
  LONG check_checksum_inlist(const Tchecksum16_type& cs, LONG byte_count,
                             bool (*same)(const char* stored, const void* wanted), const void* wanted, LONG* index);
  // Adds n samples as a new entry with checksum cs. mode other than 1, a
  // count outside 0..store_sample_limit, or no memory for the samples or the entry: 0 and
  // nothing added. Else 1 and the new index.
  LONG new_sound_from_existing_sound_RAW(const char* samples, LONG n, LONG mode, const Tchecksum16_type& cs,
                                         LONG* index);
  // Makes a new entry (usage 0, write counter -1) holding `samples`, which it
  // takes over. The new index; -1 when no slot or entry can be had, the
  // samples then freed.
  LONG add_entry_taking_samples(const Tchecksum16_type& cs, char* samples, LONG byte_count);
};

// Heads of the two sound lists; null while a list has no block.
extern Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_record;
extern Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record;

// The address of the play/scrub/evaluate list's head.
Tmy_new_single_sound_liste** Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference();
// The first block of the list at `head`, made (base 0, empty) when the list
// has none; null when no block can be had.
Tmy_new_single_sound_liste* first_block_made(Tmy_new_single_sound_liste*& head);

// One holder more or less of an entry; the count before the change, or -2
// (and no change) when the index names no entry. The int has no effect.
LONG sound_mono_soundliste_inc_usage(LONG index);
LONG sound_mono_soundliste_dec_usage(LONG index, int = 0);
LONG sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(LONG index);
LONG sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(LONG index, int = 0);

// Empties every entry of the play/scrub/evaluate list at usage -1.
void globale_listen_aufraeumen();

// Frees both lists at plug-in end: first every present entry is emptied, then
// entries and blocks are freed, and the heads are left null.
void glob_Tmy_new_single_sound_liste_first_entfernen();
