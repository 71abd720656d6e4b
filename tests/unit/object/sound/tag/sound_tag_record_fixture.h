// Sound variation tags with sounds in their slots, and streams to write
// their scene-file records into or to read hand-made records from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "hostctl/hyperfile.h"
#include "object/sound/tag/soundvartag_readhelper.h"
#include "object/sound/tag/soundvartag_slots.h"
#include "support/case_print.h"
#include "unit/object/sound/tag/sound_tag_fixture.h"

namespace sound_test {

// Variant cases print by their name.
using param_print::PrintTo;

// A stream that frees itself: a writing one, or one reading given bytes.
struct TagStream {
  TagStream() : hf(hostctl::NewWritingHyperFile()) {}
  explicit TagStream(const std::vector<std::uint8_t>& bytes) : hf(hostctl::NewReadingHyperFile(bytes)) {}
  ~TagStream() { HyperFile::Free(hf); }
  TagStream(const TagStream&) = delete;
  TagStream& operator=(const TagStream&) = delete;
  std::vector<std::uint8_t> Bytes() const { return hostctl::HyperFileBytes(hf); }
  HyperFile* hf;
};

// Writes the values of a hand-made record.
class RecordWriter {
 public:
  RecordWriter& Long(LONG v) {
    stream_.hf->WriteLong(v);
    return *this;
  }
  RecordWriter& Longs(std::initializer_list<LONG> values) {
    for (LONG v : values) Long(v);
    return *this;
  }
  RecordWriter& Memory(const std::vector<std::uint8_t>& bytes) {
    stream_.hf->WriteMemory(bytes.empty() ? nullptr : bytes.data(), static_cast<LLONG>(bytes.size()));
    return *this;
  }
  RecordWriter& Text(const char* text) {
    stream_.hf->WriteString(String(text));
    return *this;
  }
  // An empty slot, `count` times.
  RecordWriter& EmptySlots(int count) {
    for (int i = 0; i < count; ++i) Long(0);
    return *this;
  }
  std::vector<std::uint8_t> Bytes() const { return stream_.Bytes(); }

 private:
  TagStream stream_;
};

inline constexpr LONG kFilr = 0x66696C72;
inline constexpr LONG kFild = 0x66696C64;

// Four known samples as the record stores them on this machine.
inline std::vector<WORD> KnownSamples() { return {100, static_cast<WORD>(-200), 300, 4000}; }
inline std::vector<std::uint8_t> BytesOf(const std::vector<WORD>& samples) {
  std::vector<std::uint8_t> bytes(samples.size() * 2);
  if (!bytes.empty()) std::memcpy(bytes.data(), samples.data(), bytes.size());
  return bytes;
}

// A record of the older labelled form, every label block empty, with the
// known samples in slot 0 under file index 7.
inline std::vector<std::uint8_t> LabelledRecordWithEmptyLabels() {
  RecordWriter w;
  const auto label_a = [&w] { w.Long(5).Memory({}).Long(6); };
  const auto label_b = [&w] { w.Long(7).Memory({}); };
  w.Long(kFild);
  label_a();
  w.Longs({1, 0, 0});
  label_b();
  label_a();
  w.Longs({1, 0, 7});
  label_a();
  w.Longs({1, 0, 17});
  label_a();
  w.Longs({256, 0, 8, 0, 119}).Memory(BytesOf(KnownSamples()));
  label_b();
  label_b();
  for (int k = 1; k < 8; ++k) {
    label_a();
    w.Long(0);
    label_b();
  }
  label_b();
  return w.Bytes();
}

class SoundTagRecordTest : public SoundTagTest {
 protected:
  void TearDown() override {
    hostctl::FailHyperFileWriteAfter(-1);
    soundvartag_read_helper.handle_end(1);
    SoundTagTest::TearDown();
  }

  // Puts main-list entry `index` into `slot` of the tag (one holder more),
  // switched on or off, as loading a file does.
  void Fill(BaseTag* tag, LONG slot, LONG index, bool on) {
    Tidxnummern_arr idx;
    idx.index[0] = index;
    idx.last = 0;
    SoundVarTag_EvalSoundPart& core = Core(tag);
    core.OnMessage_T00_LOAD_SOUNDFIL_update_ao_manager_8channel_entries(tag, 1, slot, idx, Filename(),
                                                                        slot_assign_keep_texts);
    Bc(tag).SetBool(ChannelOn(slot), on);
    core.SoundVarTag_process_user_settings(tag, svt_settings_read, nullptr);
    core.sound_data.has_sound = 1;
  }

  // Ends the load under way, as the host's message after a load does.
  static void EndLoad(BaseTag* tag) {
    DocumentInfo info{MSG_DOCUMENTINFO_TYPE_LOAD, tag->GetDocument()};
    tag->Message(MSG_DOCUMENTINFO, &info);
  }

  // The main-list entry a slot of the tag holds; null for an empty slot.
  Tmy_new_single_sound_info* SlotEntry(BaseTag* tag, LONG slot) {
    const LONG index = Core(tag).eval_settings.slot_index[slot];
    return index == -1 ? nullptr : MainEntry(index);
  }
  bool AllSlotsEmpty(BaseTag* tag) {
    for (LONG k = 0; k < 8; ++k) {
      if (Core(tag).eval_settings.slot_index[k] != -1) return false;
    }
    return true;
  }
};

}  // namespace sound_test
