// Checksums over parameter containers: a quick fingerprint of a node's
// settings. Every step only adds, so the order of the entries does not matter.
// All arithmetic wraps modulo 2^32; reals enter through the low 32 bits of
// their bit pattern, never through a numeric conversion.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_matrix.h"
#include "hostsdk/hs_node.h"
#include "hostsdk/hs_time.h"

// 53 * (level + 1) plus one step per entry of a known type (long, real, time,
// vector, matrix, sub-container, link); entries of other types add nothing. A
// link counts with the type of the node it resolves to in the active
// document. With a
// non-zero `skip` it answers 53 * (level + 1) alone. A sub-container is summed
// at the same level.
LONG compute_containerchecksum(const BaseContainer& bc, LONG level, LONG skip);
// The same for a container given by pointer; null counts as empty.
LONG compute_containerchecksum(const BaseContainer* bc, LONG level, LONG skip);

// The steps, each adding to `sum`; the third argument is not read.
void comp_cs_Long(LONG& sum, LONG level, LONG unused, LONG value);
void comp_cs_Real(LONG& sum, LONG level, LONG unused, Real value);
void comp_cs_BaseTime(LONG& sum, LONG level, LONG unused, BaseTime value);
void comp_cs_Vector(LONG& sum, LONG level, LONG unused, LVector value);
void comp_cs_Matrix(LONG& sum, LONG level, LONG unused, LMatrix value);
// Adds (level + the node's type) * 123; a missing node counts as type 55.
void comp_cs_Aliaslink(LONG& sum, LONG level, LONG unused, const BaseList2D* link);
// Adds (level + checksum of bc at `level` with `skip`) * 123.
void comp_cs_Container(LONG& sum, LONG level, LONG skip, const BaseContainer& bc);
