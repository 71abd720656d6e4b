/*
 * Keeps one singly linked chain of read-slot nodes for the stream whose serial is in stream_,
 * together with a count of reads on that stream. handle_start drops the whole chain when a read
 * arrives on a different stream, and handle_end with a non-zero argument frees every node and the
 * samples it still holds. append_nodes adds each record's new nodes at the tail, so the chain
 * stays in stream order. first_with_file_index then finds the earliest slot that named a given
 * file index.
 */
#include "object/sound/tag/soundvartag_readhelper.h"

#include "my_standards/core/susi0_alloc.h"

SoundVarTag_Read_helper soundvartag_read_helper;

Bool SoundVarTag_Read_helper::handle_start(LLONG stream_serial) {
  // The read count guards the first read after a reset: with count 0, a stream_ of 0 left behind
  // by handle_end is never compared.
  if (read_count_ != 0 && stream_ != stream_serial) handle_end(1);
  stream_ = stream_serial;
  ++read_count_;
  return TRUE;
}

Bool SoundVarTag_Read_helper::handle_end(int drop) {
  if (!drop) return TRUE;
  while (head_) {
    SoundVarTag_Read_helper_node* node = head_;
    head_ = node->next;
    // The samples are freed along with the node.
    HostOS_punkt_Ge_pfeil_Free(node->samples.samples);
    delete node;
  }
  read_count_ = 0;
  stream_ = 0;
  return TRUE;
}

SoundVarTag_Read_helper_node* SoundVarTag_Read_helper::append_nodes(LONG count) {
  SoundVarTag_Read_helper_node* first = nullptr;
  SoundVarTag_Read_helper_node* last = nullptr;
  for (LONG i = 0; i < count; ++i) {
    // If one allocation fails, only the nodes made in this call are deleted; the existing chain
    // stays as it was.
    auto* node = new (std::nothrow, __LINE__, __FILE__) SoundVarTag_Read_helper_node;
    if (!node) {
      while (first) {
        SoundVarTag_Read_helper_node* next = first->next;
        delete first;
        first = next;
      }
      return nullptr;
    }
    if (last)
      last->next = node;
    else
      first = node;
    last = node;
  }
  // The new nodes go after the tail, so nodes of earlier records keep coming first.
  SoundVarTag_Read_helper_node** end = &head_;
  while (*end) end = &(*end)->next;
  *end = first;
  return first;
}

// The search starts at the head, so the earliest node with that index is returned, which is the
// slot that carried the samples.
SoundVarTag_Read_helper_node* SoundVarTag_Read_helper::first_with_file_index(LONG file_index) const {
  for (SoundVarTag_Read_helper_node* node = head_; node; node = node->next) {
    if (node->file_index == file_index) return node;
  }
  return nullptr;
}
