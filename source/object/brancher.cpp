/*
 * Allocates the object and its tag; each tag that is created takes its serial from one
 * process-wide counter shared by all tags.
 */
#include "brancher.h"

#include "susi0_alloc.h"

LONG Simpbranch_EXPerimentBranchinfoTag::num = 0;

NodeData* Simpbranch_EXPeriment::Alloc() { return new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPeriment; }

NodeData* Simpbranch_EXPerimentBranchinfoTag::Alloc() {
  auto* tag = new (std::nothrow, __LINE__, __FILE__) Simpbranch_EXPerimentBranchinfoTag;
  // A failed allocation uses up no serial.
  if (!tag) return nullptr;
  tag->serial = num;
  // Serials repeat once the counter has gone through every LONG value.
  num = static_cast<LONG>(static_cast<ULONG>(num) + 1U);  // wraps instead of overflowing
  return tag;
}
