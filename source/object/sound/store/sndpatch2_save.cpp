#include "object/sound/store/sndpatch2_save.h"

#include <cstddef>

#include "hostsdk/hs_file.h"
#include "my_standards/core/susi0_alloc.h"
#include "object/sound/store/sndpatch2_convert.h"

Tmy_new_single_sound_liste_first Tmy_new_single_sound_liste_first_save_run;

namespace {

constexpr LONG record_has_samples = 17;
constexpr LONG record_kind_samples = 256;
constexpr LONG first_stamp = 256;
constexpr LONG stamp_step = 16;
constexpr LONG little_endian_marker = 119;
constexpr LONG big_endian_marker = 120;

Bool write_samples_record(HyperFile& hf, const Tmy_new_single_sound_info& entry) {
  if (!hf.WriteLong(1)) return FALSE;
  if (!entry.sound) return hf.WriteLong(0);
  const Tmy_new_single_sound& sound = *entry.sound;
  return hf.WriteLong(record_has_samples) && hf.WriteLong(record_kind_samples) && hf.WriteLong(sound.byte_count) &&
         hf.WriteLong(sound_record_byte_order_marker()) && hf.WriteMemory(sound.samples, sound.byte_count);
}

// The fields of a record's samples.
struct SamplesRecord {
  LONG byte_count = 0;
  LONG marker = 0;
  void* bytes = nullptr;  // from the host; freed by the reader
  LLONG stored = 0;
};

// Whole 16-bit samples, fewer than the store keeps of one sound.
bool byte_count_fits(LONG byte_count) {
  return byte_count >= 0 && byte_count % 2 == 0 && byte_count / 2 < store_sample_limit;
}

enum class RecordHead { samples, none, malformed };

RecordHead read_head(HyperFile& hf, bool labelled) {
  LONG flag = 0;
  LONG unused = 0;
  LONG content = 0;
  if (labelled && !slf_skip_label_group_a(hf)) return RecordHead::malformed;
  if (!hf.ReadLong(&flag)) return RecordHead::malformed;
  if (flag != 1) return RecordHead::none;
  if (labelled && !hf.ReadLong(&unused)) return RecordHead::malformed;
  if (!hf.ReadLong(&content)) return RecordHead::malformed;
  if (content == 0) return RecordHead::none;
  return content == record_has_samples ? RecordHead::samples : RecordHead::malformed;
}

Bool read_samples(HyperFile& hf, bool labelled, SamplesRecord& record) {
  LONG kind = 0;
  LONG unused = 0;
  if (labelled && !slf_skip_label_group_a(hf)) return FALSE;
  if (!hf.ReadLong(&kind) || kind != record_kind_samples) return FALSE;
  if (labelled && !hf.ReadLong(&unused)) return FALSE;
  if (!hf.ReadLong(&record.byte_count)) return FALSE;
  if (labelled && !hf.ReadLong(&unused)) return FALSE;
  // The block must be as long as the count says, and the count must fit the
  // store: a longer block is passed over unread rather than read to be refused.
  const LLONG most = byte_count_fits(record.byte_count) ? record.byte_count : 0;
  if (!hf.ReadLong(&record.marker) || !hf.ReadMemory(&record.bytes, &record.stored, most)) return FALSE;
  return !labelled || slf_skip_label_group_b(hf);
}

// A marker is one of the two byte orders a writer can have.
bool known_byte_order(LONG marker) { return marker == little_endian_marker || marker == big_endian_marker; }

// The stored byte count must be whole samples, fit the store, and be what
// the block holds, in a byte order the record names.
bool sane(const SamplesRecord& record) {
  return byte_count_fits(record.byte_count) && record.stored == record.byte_count &&
         (record.byte_count == 0 || record.bytes) && known_byte_order(record.marker);
}

}  // namespace

LONG sound_record_byte_order_marker() { return GeGetByteOrder() == 1 ? big_endian_marker : little_endian_marker; }

void copy_wordarr(const char* src, char* dst, LONG bytes, int swap) {
  for (LONG at = 0; at + 2 <= bytes; at += 2) {
    const auto i = static_cast<std::size_t>(at);
    // Both bytes are read first: src may be dst itself.
    const char first = src[i];
    const char second = src[i + 1];
    dst[i] = swap ? second : first;
    dst[i + 1] = swap ? first : second;
  }
}

// The blocks are only dropped: they are passed over unread, so a label of
// any length costs no memory.
Bool slf_skip_label_group_a(HyperFile& hf) {
  LONG number = 0;
  LLONG size = 0;
  return hf.ReadLong(&number) && hf.ReadMemory(nullptr, &size) && hf.ReadLong(&number);
}

Bool slf_skip_label_group_b(HyperFile& hf) {
  LONG number = 0;
  LLONG size = 0;
  return hf.ReadLong(&number) && hf.ReadMemory(nullptr, &size);
}

LONG Tmy_new_single_sound_liste_first::slf_begin_save() {
  if (!saving) {
    save_stamp = first_stamp;
    slf_reset_list_for_save();
    saving = 1;
  } else {
    save_stamp += stamp_step;
  }
  stamp_under_way = save_stamp;
  return save_stamp;
}

void Tmy_new_single_sound_liste_first::slf_end_save(LONG stamp) {
  if (stamp == stamp_under_way) saving = 0;
}

void Tmy_new_single_sound_liste_first::slf_reset_list_for_save() {
  for (Tmy_new_single_sound_liste* block = Tmy_new_single_sound_liste_first_record; block; block = block->next) {
    for (Tmy_new_single_sound_info* entry : block->entries) {
      if (!entry) continue;
      entry->write_counter = 0;
      entry->write_stream = 0;
    }
  }
}

LONG Tmy_new_single_sound_liste_first::slf_write_single_sound_A(TmyRecHyperFile& file, LONG index) {
  Tmy_new_single_sound_info* entry =
      Tmy_new_single_sound_liste_first_record ? Tmy_new_single_sound_liste_first_record->entry_at(index) : nullptr;
  if (!entry || !file.hf) return 0;
  const LLONG stream = file.hf->GetSerial();
  if (entry->write_stream != stream) {
    entry->write_stream = stream;
    entry->write_counter = 0;
  }
  const Bool written = entry->write_counter <= 0 ? write_samples_record(*file.hf, *entry) : file.hf->WriteLong(0);
  ++entry->write_counter;
  return written ? 1 : 0;
}

LONG Tmy_new_single_sound_liste_first::slf_read_single_sound_A(TmyRecHyperFile& file, LONG, LONG reason,
                                                                Tmy_new_single_sound& out) {
  first_block_made(Tmy_new_single_sound_liste_first_record);
  if (reason != sound_record_read_reason) return 0;
  if (!file.hf) return -1;
  const bool labelled = file.labelled == 1;
  const RecordHead head = read_head(*file.hf, labelled);
  if (head == RecordHead::none) return 0;
  SamplesRecord record;
  if (head == RecordHead::malformed || !read_samples(*file.hf, labelled, record) || !sane(record)) {
    HostOS_punkt_Ge_pfeil_Free(record.bytes);
    return -1;
  }
  // The block the host read comes from the allocator the module frees with:
  // it becomes the samples themselves, put into this machine's byte order
  // where it lies, so a large record is not held twice.
  char* samples = static_cast<char*>(record.bytes);
  if (record.marker != sound_record_byte_order_marker()) copy_wordarr(samples, samples, record.byte_count, 1);
  out.byte_count = record.byte_count;
  out.samples = samples;
  return 0;
}
