// Tags that carry a serial number: each tag type counts its own tags, and a
// new tag takes the next number of its type's counter.
#pragma once

#include <new>

#include "hostsdk/hs_nodedata.h"
#include "my_standards/core/susi0_alloc.h"

template <typename Tag>
class TserialTag : public TagData {
 public:
  // A new tag carrying the next serial number; null (no serial taken) when
  // memory runs out.
  static NodeData* Alloc() {
    auto* tag = new (std::nothrow, __LINE__, __FILE__) Tag;
    if (tag) tag->serial = take_serial(num);
    return tag;
  }

  // The serial the next tag gets: 0 when the module is loaded, never reset.
  static inline LONG num = 0;
  LONG serial = 0;
};
