// Polygon objects and their UVW coordinates.
//
// A polygon object keeps its points in a HOST_TAG_POINT tag (see PointObject)
// and its polygons in a HOST_TAG_POLYGON tag: one CPolygon of four point
// indices per polygon, a triangle repeating its third index as the fourth.
// UVW coordinates are a UVWTag of one UVWStruct per polygon.
#pragma once

#include "hostsdk/hs_spline.h"

enum : LONG {
  HOST_TAG_POLYGON = 5604,  // variable tag: a CPolygon per polygon
};

// One polygon: the indices of its corners. c == d marks a triangle.
struct CPolygon {
  LONG a = 0;
  LONG b = 0;
  LONG c = 0;
  LONG d = 0;

  constexpr CPolygon() = default;
  constexpr CPolygon(LONG t_a, LONG t_b, LONG t_c) : a(t_a), b(t_b), c(t_c), d(t_c) {}
  constexpr CPolygon(LONG t_a, LONG t_b, LONG t_c, LONG t_d) : a(t_a), b(t_b), c(t_c), d(t_d) {}
  constexpr bool IsTriangle() const { return c == d; }
  constexpr bool operator==(const CPolygon& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
};

class PolygonObject : public PointObject {
 public:
  // A new object of `pcnt` points at the origin and `vcnt` polygons with all
  // indices 0, in no document; null for negative counts or when the host
  // cannot make it.
  static PolygonObject* Alloc(LONG pcnt, LONG vcnt);
  static void Free(PolygonObject*& op);

  LONG GetPolygonCount() const;
  // Null when the object has no polygons. Valid until the object changes.
  const CPolygon* GetPolygonR() const;
  CPolygon* GetPolygonW();

 protected:
  PolygonObject(LONG type, LONG info);
  ~PolygonObject() override;

 private:
  friend struct HostNodeAccess;
};

// UVW coordinates: a variable tag of HOST_TAG_UVW with one UVWStruct per polygon.
class UVWTag : public VariableTag {
 public:
  // A new tag of `count` zero coordinates, on no object; null for a negative
  // count or when memory runs out.
  static UVWTag* Alloc(LONG count);
  static void Free(UVWTag*& tag);

  // The coordinates of polygon i; all zero for an index outside the tag.
  UVWStruct GetSlow(LONG i) const;
  // Sets the coordinates of polygon i; an index outside the tag changes nothing.
  void SetSlow(LONG i, const UVWStruct& uvw);

 protected:
  UVWTag(LONG type, LONG info, LONG record_size);
  ~UVWTag() override;

 private:
  friend struct HostNodeAccess;
};
