// The bookkeeping of one scene-file load: the slots of every tag read from
// the stream under way, so that a slot whose sound an earlier slot of the
// same stream carried finds the entry those samples went into. The chain
// belongs to one stream at a time: a Read on another stream, or the message
// after a load or merge, ends it, so no stream ever shares another one's
// sounds.
#pragma once

#include "hostsdk/hs_types.h"
#include "object/sound/store/sndpatch2.h"

// One slot read in the stream under way.
struct SoundVarTag_Read_helper_node {
  LONG store_index = -1;  // the main-list index the slot got in this load
  LONG file_index = -1;   // the index the file named for the slot
  LONG present = 0;       // 1 when the file had a filled slot here
  // The samples the record carried for the slot, until the store takes them.
  Tmy_new_single_sound samples;
  SoundVarTag_Read_helper_node* next = nullptr;
};

class SoundVarTag_Read_helper {
 public:
  // A Read on the stream `stream_serial` begins: a chain of another stream
  // is ended first, then the read count goes up. TRUE.
  Bool handle_start(LLONG stream_serial);
  // With drop non-zero: every node is deleted with the samples it still
  // holds and the read count goes back to 0. TRUE.
  Bool handle_end(int drop);
  // Appends `count` fresh nodes at the end of the chain; the first of them,
  // or null (nothing appended) when memory runs out.
  SoundVarTag_Read_helper_node* append_nodes(LONG count);
  // The first node of the chain whose file index is `file_index`; null when
  // none has it.
  SoundVarTag_Read_helper_node* first_with_file_index(LONG file_index) const;

  SoundVarTag_Read_helper_node* head() const { return head_; }
  LONG read_count() const { return read_count_; }

 private:
  SoundVarTag_Read_helper_node* head_ = nullptr;
  LONG read_count_ = 0;
  LLONG stream_ = 0;  // serial of the stream the chain belongs to
};

// The module's one chain.
extern SoundVarTag_Read_helper soundvartag_read_helper;
