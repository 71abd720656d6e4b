/*
 * Keeps the two sound lists as chains of 64-slot blocks whose bases rise by 64 from 0, so each
 * index maps to exactly one block and slot. New samples go into a free or newly grown slot, and
 * sharing searches compare checksums first, then bytes. Holders move usage counts, cleanup empties
 * the free entries of the play/scrub/evaluate list, and module end frees both chains. The usage,
 * search, add, cleanup and freeing operations all take the store's recursive mutex, which nested
 * calls take again on the same thread.
 */
#include "object/sound/store/sndpatch2.h"

#include <cstring>
#include <new>

#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2_convert.h"

Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_record = nullptr;
Tmy_new_single_sound_liste* Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record = nullptr;

namespace {

// Answer of change_usage when the index names no entry; no count is changed then.
constexpr LONG no_entry = -2;

// Value-initialization leaves next and every slot null, so a new block starts empty and ends its
// chain. Null when no memory can be had.
Tmy_new_single_sound_liste* new_block(LONG base) {
  auto* block = new (std::nothrow, __LINE__, __FILE__) Tmy_new_single_sound_liste{};
  if (block) block->base = base;
  return block;
}

Tmy_new_single_sound_liste* last_block(Tmy_new_single_sound_liste* block) {
  while (block->next) block = block->next;
  return block;
}

// The wanted samples of a search, as a whole.
struct WantedBytes {
  const char* samples;
  LONG byte_count;
};

// Only called once the entry's byte count equals the wanted one. Zero bytes match even when either
// pointer is null.
bool same_bytes(const char* stored, const void* wanted) {
  const auto& w = *static_cast<const WantedBytes*>(wanted);
  if (w.byte_count == 0) return true;
  return stored && w.samples && std::memcmp(stored, w.samples, static_cast<std::size_t>(w.byte_count)) == 0;
}

// On a list with no block yet, first_block_made makes block 0, entry_at then finds no entry, and
// -2 is answered. Example: usage 2 with by -1 stores 1 and answers 2.
LONG change_usage(Tmy_new_single_sound_liste*& head, LONG index, LONG by) {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  Tmy_new_single_sound_liste* first = first_block_made(head);
  Tmy_new_single_sound_info* entry = first ? first->entry_at(index) : nullptr;
  if (!entry) return no_entry;
  const LONG before = entry->usage;
  entry->usage = before + by;
  return before;
}

void free_sound_list(Tmy_new_single_sound_liste*& head) {
  // Entries are emptied before any is freed: an entry may still refer to
  // another one while it lets go.
  for (Tmy_new_single_sound_liste* block = head; block; block = block->next) {
    for (Tmy_new_single_sound_info* entry : block->entries) {
      if (entry) entry->leermachen_modus_0();
    }
  }
  for (Tmy_new_single_sound_liste* block = head; block;) {
    for (Tmy_new_single_sound_info*& entry : block->entries) {
      // delete runs the destructor, whose second emptying finds nothing left after the first pass.
      delete entry;
      entry = nullptr;
    }
    Tmy_new_single_sound_liste* next = block->next;
    delete block;
    block = next;
  }
  head = nullptr;
}

}  // namespace

Tmy_new_single_sound_info::~Tmy_new_single_sound_info() { leermachen_modus_0(); }

std::recursive_mutex& sound_store_mutex() {
  static std::recursive_mutex lock;
  return lock;
}

// The analysis goes through the freeing function its maker left; without one, only the pointer is
// dropped. Samples go back to the module's allocator before their record is deleted.
LONG Tmy_new_single_sound_info::leermachen_modus_0() {
  if (analysis && free_analysis) free_analysis(analysis);
  analysis = nullptr;
  if (sound) {
    HostOS_punkt_Ge_pfeil_Free(sound->samples);
    delete sound;
    sound = nullptr;
  }
  return 1;
}

Tmy_new_single_sound_info** Tmy_new_single_sound_liste::get_ref_arrentry_doit(LONG index) {
  for (Tmy_new_single_sound_liste* block = this; block; block = block->next) {
    // Bases are multiples of 64, so index 130 lands in the block of base 128 at slot 2. Negative
    // indexes and indexes past the last block find nothing.
    if (index >= block->base && index - block->base < entries_per_block) return &block->entries[index - block->base];
  }
  return nullptr;
}

Tmy_new_single_sound_info* Tmy_new_single_sound_liste::entry_at(LONG index) {
  Tmy_new_single_sound_info** slot = get_ref_arrentry_doit(index);
  return slot ? *slot : nullptr;
}

// Takes no lock itself; add_entry_taking_samples calls it under the store mutex. The slot is not
// marked taken here, so the caller fills it. Example: with 0..127 all in use and grow set, a block
// of base 128 is appended and 128 answered.
LONG Tmy_new_single_sound_liste::find_free_entry_num(LONG grow) {
  for (Tmy_new_single_sound_liste* block = this; block; block = block->next) {
    for (LONG position = 0; position < entries_per_block; ++position) {
      Tmy_new_single_sound_info* entry = block->entries[position];
      if (entry && entry->usage != -1) continue;
      // A free entry keeps its object for reuse, but its old samples and analysis go before the
      // slot is handed out.
      if (entry) entry->leermachen_modus_0();
      return block->base + position;
    }
  }
  if (!grow) return -1;
  Tmy_new_single_sound_liste* last = last_block(this);
  Tmy_new_single_sound_liste* added = new_block(last->base + entries_per_block);
  if (!added) return -1;
  last->next = added;
  return added->base;
}

LONG Tmy_new_single_sound_liste::check_checksum_inlist(const Tchecksum16_type& cs, const char* samples,
                                                      LONG byte_count, LONG* index) {
  const WantedBytes wanted{samples, byte_count};
  return check_checksum_inlist(cs, byte_count, &same_bytes, &wanted, index);
}

LONG Tmy_new_single_sound_liste::check_checksum_inlist(const Tchecksum16_type& cs, LONG byte_count,
                                                      bool (*same)(const char* stored, const void* wanted),
                                                      const void* wanted, LONG* index) {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  for (Tmy_new_single_sound_liste* block = this; block; block = block->next) {
    for (LONG position = 0; position < entries_per_block; ++position) {
      const Tmy_new_single_sound_info* entry = block->entries[position];
      // The checksum only filters. The byte comparison below decides, so equal checksums alone
      // never lead to sharing.
      if (!entry || !entry->shareable() || !(entry->checksum == cs)) continue;
      if (entry->sound->byte_count != byte_count || !same(entry->sound->samples, wanted)) continue;
      // The first match in chain order wins, so among several equal entries the lowest index is
      // answered.
      if (index) *index = block->base + position;
      return 1;
    }
  }
  return 0;
}

// Owns the samples from the call on: every failure path frees them, so the caller must not use the
// pointer afterwards.
LONG Tmy_new_single_sound_liste::add_entry_taking_samples(const Tchecksum16_type& cs, char* samples, LONG byte_count) {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  const LONG index = find_free_entry_num(1);
  Tmy_new_single_sound_info** slot = index >= 0 ? get_ref_arrentry_doit(index) : nullptr;
  // The record is made before the entry, so a failure has at most one allocation to undo.
  auto* record = slot ? new (std::nothrow, __LINE__, __FILE__) Tmy_new_single_sound : nullptr;
  if (!record) {
    HostOS_punkt_Ge_pfeil_Free(samples);
    return -1;
  }
  // A slot freed earlier still holds its emptied entry object, which is reused. Only a never-used
  // slot gets a new one.
  if (!*slot) *slot = new (std::nothrow, __LINE__, __FILE__) Tmy_new_single_sound_info;
  Tmy_new_single_sound_info* entry = *slot;
  if (!entry) {
    delete record;
    HostOS_punkt_Ge_pfeil_Free(samples);
    return -1;
  }
  record->samples = samples;
  record->byte_count = byte_count;
  entry->checksum = cs;
  entry->sound = record;
  // Usage 0 counts no holder yet; holders count themselves through the inc_usage functions.
  entry->usage = 0;
  entry->write_counter = -1;
  entry->write_stream = 0;
  return index;
}

LONG Tmy_new_single_sound_liste::new_sound_from_existing_sound_RAW(const char* samples, LONG n, LONG mode,
                                                                  const Tchecksum16_type& cs, LONG* index) {
  if (mode != 1 || n < 0 || (n > 0 && !samples)) return 0;
  const T_help_sndinfo_for_resampling_A plain_mono;
  char* copy = nullptr;
  LONG count = 0;
  go_copy_singlechannel_hart(samples, copy, n, count, 0, 1, 0, 0, 1, &plain_mono);
  if (!copy) return 0;
  // count is in samples, at 2 bytes each.
  const LONG added = add_entry_taking_samples(cs, copy, count * 2);
  if (added < 0) return 0;
  if (index) *index = added;
  return 1;
}

Tmy_new_single_sound_liste** Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record_reference() {
  return &Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record;
}

// Locks even when reached from change_usage, which already holds the lock; the mutex being
// recursive keeps this from deadlocking.
Tmy_new_single_sound_liste* first_block_made(Tmy_new_single_sound_liste*& head) {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  if (!head) head = new_block(0);
  return head;
}

LONG sound_mono_soundliste_inc_usage(LONG index) { return change_usage(Tmy_new_single_sound_liste_first_record, index, 1); }
// The int argument is ignored.
LONG sound_mono_soundliste_dec_usage(LONG index, int) {
  return change_usage(Tmy_new_single_sound_liste_first_record, index, -1);
}
LONG sound_mono_soundliste_Play_Scrub_Evaluate_inc_usage(LONG index) {
  return change_usage(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record, index, 1);
}
LONG sound_mono_soundliste_Play_Scrub_Evaluate_dec_usage(LONG index, int) {
  return change_usage(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record, index, -1);
}

// Only the play/scrub/evaluate list is walked. Emptied entries keep their slots and objects for
// find_free_entry_num to reuse.
void globale_listen_aufraeumen() {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  for (Tmy_new_single_sound_liste* block = Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record; block;
       block = block->next) {
    for (Tmy_new_single_sound_info* entry : block->entries) {
      if (entry && entry->usage == -1) entry->leermachen_modus_0();
    }
  }
}

// Both heads end null, so a later first_block_made starts each list again at base 0.
void glob_Tmy_new_single_sound_liste_first_entfernen() {
  const std::lock_guard<std::recursive_mutex> hold(sound_store_mutex());
  free_sound_list(Tmy_new_single_sound_liste_first_record);
  free_sound_list(Tmy_new_single_sound_liste_first_Play_Scrub_Evaluate_record);
}
