/*
 * Fingerprints a parameter container by adding one wrapped unsigned term per entry, with
 * sub-containers summed recursively at the same level. Reals, times and vector components enter
 * through the low 32 bits of their bit pattern, so equal values add equal terms but nearby values
 * need not.
 */
#include "my_standards/math/susi0_checksum.h"

#include <bit>
#include <cstdint>

#include "hostsdk/hs_document.h"

namespace {

constexpr ULONG kBase = 53;
constexpr ULONG kFactor = 123;
// What a link to no node counts as.
constexpr LONG kMissingLinkType = 55;

// The low 32 bits of the IEEE-754 pattern of r.
LONG lo32(Real r) { return static_cast<LONG>(static_cast<ULONG>(std::bit_cast<std::uint64_t>(r))); }

// sum += (level + value) * 123, wrapping.
void add_step(LONG& sum, LONG level, LONG value, ULONG extra = 0) {
  // Unsigned arithmetic makes overflow wrap. Level 1 with value 2 adds (1 + 2) * 123 = 369, and
  // each vector component adds 1 more.
  const ULONG term = (static_cast<ULONG>(level) + static_cast<ULONG>(value)) * kFactor + extra;
  sum = static_cast<LONG>(static_cast<ULONG>(sum) + term);
}

}  // namespace

void comp_cs_Long(LONG& sum, LONG level, LONG, LONG value) { add_step(sum, level, value); }

void comp_cs_Real(LONG& sum, LONG level, LONG, Real value) { add_step(sum, level, lo32(value)); }

void comp_cs_BaseTime(LONG& sum, LONG level, LONG, BaseTime value) {
  const Real den = value.GetDenominator();
  // A zero denominator counts as time 0.0, which avoids a division by zero.
  add_step(sum, level, lo32(den == 0 ? 0.0 : value.GetNumerator() / den));
}

void comp_cs_Vector(LONG& sum, LONG level, LONG, LVector value) {
  for (Real c : {value.x, value.y, value.z}) add_step(sum, level, lo32(c), 1);
}

void comp_cs_Matrix(LONG& sum, LONG level, LONG, LMatrix value) {
  for (const LVector& v : {value.off, value.v1, value.v2, value.v3}) {
    comp_cs_Vector(sum, level, 0, v);
    // Each of the four vectors adds 1 more, so a matrix adds 4 beyond its twelve component steps.
    sum = static_cast<LONG>(static_cast<ULONG>(sum) + 1u);
  }
}

void comp_cs_Aliaslink(LONG& sum, LONG level, LONG, const BaseList2D* link) {
  add_step(sum, level, link ? link->GetType() : kMissingLinkType);
}

void comp_cs_Container(LONG& sum, LONG level, LONG skip, const BaseContainer& bc) {
  add_step(sum, level, compute_containerchecksum(bc, level, skip));
}

LONG compute_containerchecksum(const BaseContainer& bc, LONG level, LONG skip) {
  LONG sum = static_cast<LONG>(kBase * (static_cast<ULONG>(level) + 1u));
  if (skip != 0) return sum;
  // Entries are read by index until the ID at that index is -1.
  for (LONG i = 0; bc.GetIndexId(i) != -1; ++i) {
    const GeData& d = *bc.GetIndexData(i);
    switch (d.GetType()) {
      case DA_LONG: comp_cs_Long(sum, level, 0, d.GetLong()); break;
      case DA_REAL: comp_cs_Real(sum, level, 0, d.GetReal()); break;
      case DA_TIME: comp_cs_BaseTime(sum, level, 0, d.GetTime()); break;
      case DA_VECTOR: comp_cs_Vector(sum, level, 0, d.GetVector()); break;
      case DA_MATRIX: comp_cs_Matrix(sum, level, 0, d.GetMatrix()); break;
      case DA_CONTAINER: comp_cs_Container(sum, level, 0, *d.GetContainer()); break;
      // Links are resolved in the active document, so one container can sum differently while
      // another document is active.
      case DA_ALIASLINK: comp_cs_Aliaslink(sum, level, 0, d.GetLink(GetActiveDocument())); break;
      default: break;
    }
  }
  return sum;
}

LONG compute_containerchecksum(const BaseContainer* bc, LONG level, LONG skip) {
  // A null pointer is summed as a new empty container, which answers 53 * (level + 1), for example
  // 106 at level 1.
  return bc ? compute_containerchecksum(*bc, level, skip) : compute_containerchecksum(BaseContainer(), level, skip);
}
