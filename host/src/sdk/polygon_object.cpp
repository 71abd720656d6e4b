// Polygon objects and UVW tags of the stand-in host.
#include "scene_internal.h"

PolygonObject::PolygonObject(LONG type, LONG info) : PointObject(type, info) {}
PolygonObject::~PolygonObject() = default;

PolygonObject* PolygonObject::Alloc(LONG pcnt, LONG vcnt) {
  // Negative counts are refused before anything is allocated; zero counts pass and give an object
  // with empty point and polygon tags.
  if (pcnt < 0 || vcnt < 0) return nullptr;
  auto* op = static_cast<PolygonObject*>(BaseObject::Alloc(HOST_OBJECT_POLYGON));
  if (!op) return nullptr;
  // The polygon tag is made before the point tag; if either cannot be made, the object is handed
  // to Free and op is returned as Free leaves it.
  if (!op->MakeVariableTag(HOST_TAG_POLYGON, vcnt) || !op->MakeVariableTag(HOST_TAG_POINT, pcnt)) Free(op);
  return op;
}

void PolygonObject::Free(PolygonObject*& op) { HostNodeAccess::Free(op); }

// The polygons live as records of the object's polygon tag, so count and both pointers come from
// that tag.
LONG PolygonObject::GetPolygonCount() const { return RecordCount(HOST_TAG_POLYGON); }
const CPolygon* PolygonObject::GetPolygonR() const {
  return static_cast<const CPolygon*>(RecordsR(HOST_TAG_POLYGON));
}
CPolygon* PolygonObject::GetPolygonW() { return static_cast<CPolygon*>(RecordsW(HOST_TAG_POLYGON)); }

UVWTag::UVWTag(LONG type, LONG info, LONG record_size) : VariableTag(type, info, record_size) {}
UVWTag::~UVWTag() = default;

UVWTag* UVWTag::Alloc(LONG count) { return static_cast<UVWTag*>(VariableTag::Alloc(HOST_TAG_UVW, count)); }

void UVWTag::Free(UVWTag*& tag) { HostNodeAccess::Free(tag); }

// An index outside 0..count-1 reads nothing and answers a value-initialized UVWStruct; with 4
// records, i = 4 gives that empty value.
UVWStruct UVWTag::GetSlow(LONG i) const {
  if (i < 0 || i >= GetDataCount()) return UVWStruct{};
  return static_cast<const UVWStruct*>(GetDataAddressR())[i];
}

void UVWTag::SetSlow(LONG i, const UVWStruct& uvw) {
  // Out-of-range writes are dropped without any report.
  if (i < 0 || i >= GetDataCount()) return;
  static_cast<UVWStruct*>(GetDataAddressW())[i] = uvw;
}
