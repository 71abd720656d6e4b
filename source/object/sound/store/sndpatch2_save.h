// The store's side of the scene file: each stored sound is written with its
// samples the first time it is asked for in a stream, and as a bare reference
// after that; reading hands the samples back in this machine's byte order.
#pragma once

#include "hostsdk/hs_hyperfile.h"
#include "object/sound/store/sndpatch2.h"

// A scene-file stream as the tag's reading and writing hands it around.
struct TmyRecHyperFile {
  HyperFile* hf = nullptr;
  LONG level = -1;     // the level the host's Read was given; -1 when writing
  LONG labelled = 0;   // 1 while reading the older labelled form
};

// What the writer stores before each record's samples: 119 on a
// little-endian machine, 120 on a big-endian one.
LONG sound_record_byte_order_marker();

// Copies the whole 16-bit words of `bytes` bytes, exchanging the two bytes of
// each word when swap is non-zero; src may be dst.
void copy_wordarr(const char* src, char* dst, LONG bytes, int swap);

// The label groups of the older labelled form, read and dropped: A is a
// long, a memory block and a long, B a long and a memory block. FALSE when
// the stream fails.
Bool slf_skip_label_group_a(HyperFile& hf);
Bool slf_skip_label_group_b(HyperFile& hf);

// The main list's run-of-saves bookkeeping and its scene-file records.
class Tmy_new_single_sound_liste_first {
 public:
  // A save starts: the first of a run resets every write counter and gets the
  // stamp 256, each further one started before the run ended 16 more. The
  // answer is the stamp of the save, which the saving tag keeps.
  LONG slf_begin_save();
  // A save ends: the run ends when `stamp` is the latest save's.
  void slf_end_save(LONG stamp);
  // Sets the write counter of every main-list entry to 0.
  void slf_reset_list_for_save();
  // Writes the record of main-list entry `index` into the stream: the
  // samples the first time the entry is asked for in that stream since the
  // last save start (write counters count per stream, so a stream of its own
  // always carries the samples), else the flag 0. Counts the write. 1; 0
  // when there is no such entry or the stream failed.
  LONG slf_write_single_sound_A(TmyRecHyperFile& file, LONG index);
  // Reads one record written by slf_write_single_sound_A. With reason 'temp'
  // and a record carrying samples, `out` receives their byte count and a new
  // copy of them (the caller owns it). 0 when the record was read (or the
  // reason was wrong: nothing read), -1 for a malformed record or a failed
  // stream; `out` is then untouched. The long has no effect.
  LONG slf_read_single_sound_A(TmyRecHyperFile& file, LONG, LONG reason, Tmy_new_single_sound& out);

  LONG saving = 0;           // 1 while a save is under way
  LONG save_stamp = 0;       // 256 at a run's first save, 16 more for each further one
  LONG stamp_under_way = 0;  // the stamp of the latest save started
};

// The reason slf_read_single_sound_A must be given: 'temp'.
inline constexpr LONG sound_record_read_reason = 0x74656D70;

extern Tmy_new_single_sound_liste_first Tmy_new_single_sound_liste_first_save_run;
