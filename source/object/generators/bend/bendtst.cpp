#include "object/generators/bend/bendtst.h"

#include "hostsdk/hs_nodedata.h"

#include "my_standards/core/susi0_alloc.h"

ObjectBend_EXPeriment_Hdraw_handle_color_coll ObjectBend_EXPeriment::col_coll;
LONG ObjectBend_EXPerimentBenderTag::num = 0;

NodeData* ObjectBend_EXPeriment::AllocGenSpli() { return new (std::nothrow, __LINE__, __FILE__) ObjectBend_EXPeriment; }

NodeData* ObjectBend_EXPerimentBenderTag::Alloc() {
  auto* tag = new (std::nothrow, __LINE__, __FILE__) ObjectBend_EXPerimentBenderTag;
  if (tag) tag->serial = take_serial(num);
  return tag;
}
