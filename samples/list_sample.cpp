// The list generator sample: a list generator "List" whose include list names
// three marker splines "Marker A", "Marker B" and "Marker C" (small closed
// squares at the corners of a triangle), set to close its spline. What it
// takes: the include list and the closed switch; what it gives, as the host
// registers it: an empty spline, whatever its list and settings. The markers
// stay where they are.
#include "sample_table.h"

#include "hostsdk/hs_inexclude.h"
#include "object/framework/plugin_ids.h"

namespace list_sample {

// The module's list generator and the parameters the sample sets.
constexpr LONG kListGenerator = plugin_ids::list_generator;
constexpr LONG kListClosed = 80200;
constexpr LONG kListObjects = 80300;

// Include-list flags of an entry the generator reads.
constexpr LONG kEntryUsed = 1;

constexpr LONG kSquareCorners = 4;
constexpr Real kHalfSide = 10;

struct Marker {
  const char* name;
  LVector at;
};
const Marker kMarkers[] = {{"Marker A", LVector(0, 0, 0)},
                           {"Marker B", LVector(200, 0, 0)},
                           {"Marker C", LVector(100, 0, 170)}};

// A closed linear square in the XZ plane, placed at `marker.at`.
SplineObject* MakeMarker(const Marker& marker) {
  SplineObject* square = SplineObject::Alloc(kSquareCorners, SPLINETYPE_LINEAR);
  LVector* p = square ? square->GetPointW() : nullptr;
  if (!p) {
    SplineObject::Free(square);
    return nullptr;
  }
  p[0] = LVector(-kHalfSide, 0, -kHalfSide);
  p[1] = LVector(kHalfSide, 0, -kHalfSide);
  p[2] = LVector(kHalfSide, 0, kHalfSide);
  p[3] = LVector(-kHalfSide, 0, kHalfSide);
  square->GetDataInstance()->SetBool(SPLINEOBJECT_CLOSED, TRUE);
  LMatrix m;
  m.off = marker.at;
  square->SetMl(m);
  square->SetName(String(marker.name));
  return square;
}

// The generator's include list, stored empty in its container first.
InExcludeData* ObjectListOf(BaseObject* list) {
  BaseContainer* bc = list->GetDataInstance();
  bc->SetData(kListObjects, GeData(InExcludeData()));
  GeData* data = bc->GetDataPointerWritable(kListObjects);
  return data ? static_cast<InExcludeData*>(data->GetCustomDataWritable(CUSTOMDATATYPE_INEXCLUDE_LIST)) : nullptr;
}

}  // namespace list_sample

BaseDocument* MakeListSample() {
  using namespace list_sample;
  BaseDocument* doc = BaseDocument::Alloc();
  BaseObject* list = doc ? BaseObject::Alloc(kListGenerator) : nullptr;
  InExcludeData* objects = list ? ObjectListOf(list) : nullptr;
  if (!objects) {
    BaseObject::Free(list);
    BaseDocument::Free(doc);
    return nullptr;
  }
  list->SetName(String("List"));
  list->GetDataInstance()->SetBool(kListClosed, TRUE);
  doc->InsertObject(list, nullptr, nullptr);
  BaseObject* previous = list;
  for (const Marker& marker : kMarkers) {
    SplineObject* square = MakeMarker(marker);
    if (!square) {
      BaseDocument::Free(doc);
      return nullptr;
    }
    doc->InsertObject(square, nullptr, previous);
    previous = square;
    if (!objects->InsertObject(square, kEntryUsed)) {
      BaseDocument::Free(doc);
      return nullptr;
    }
  }
  return doc;
}
