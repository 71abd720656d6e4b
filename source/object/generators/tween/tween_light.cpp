/*
 * Copies the light parameters the tween blends between a light and a BaseContainer, in either
 * direction, one parameter ID at a time. The table of inclusive ID runs fixes which IDs travel and
 * in which order. Each ID is handled independently, keeping the same ID on both sides, so a
 * failure on one never stops the rest.
 */
#include "object/generators/tween/tween_light.h"

#include "my_standards/scene/susi0_params.h"

namespace {

// The light parameters the tween blends, in the order they are visited.
struct LightIdRun {
  LONG first;
  LONG last;
};

// Each run is inclusive at both ends, so a run whose first and last match, such as {60006, 60006},
// carries exactly one ID. Runs are visited in array order, not sorted order.
constexpr LightIdRun light_id_runs[] = {
    {90000, 90033},   {70000, 70009},   {70019, 70023},   {70027, 70028},   {50000, 50016},   {91000, 91008},
    {60000, 60002},   {60006, 60006},   {60004, 60004},   {60008, 60009},   {60003, 60003},   {60007, 60007},
    {60005, 60005},   {80000, 80012},   {80014, 80015},   {80013, 80013},   {10000, 10003},   {100002, 100007},
    {100009, 100012}, {100015, 100024}, {100027, 100028},
};

Bool object_to_container(LONG objectId, LONG containerId, HostAtom& object, BaseContainer& container) {
  GeData value;
  // A parameter the light cannot answer leaves the container entry untouched and reports FALSE.
  if (!object.GetParameter(DescID(DescLevel(objectId)), value, DESCFLAGS_0)) return FALSE;
  int found = 0;
  // Only the three numeric types are copied. Any other type is refused, so the container never
  // gains entries the blend could not mix.
  switch (value.GetType()) {
    case DA_REAL:
      container.SetReal(containerId, droesel_GeData_Real(value, 0.0, &found));
      return TRUE;
    case DA_VECTOR:
      container.SetVector(containerId, droesel_GeData_Vector(value, LVector(), &found));
      return TRUE;
    case DA_LONG:
      container.SetLong(containerId, droesel_GeData_Long(value, 0, &found));
      return TRUE;
    default:
      return FALSE;
  }
}

Bool container_to_object(LONG objectId, LONG containerId, HostAtom& object, const BaseContainer& container) {
  const GeData* value = container.GetDataPointer(containerId);
  // An ID absent from the container leaves the light's parameter as it was.
  if (!value) return FALSE;
  const LONG type = value->GetType();
  if (type != DA_REAL && type != DA_VECTOR && type != DA_LONG) return FALSE;
  return object.SetParameter(DescID(DescLevel(objectId)), *value, DESCFLAGS_0) ? TRUE : FALSE;
}

}  // namespace

LONG additional_container_for_lightproblem(HostAtom* light, BaseContainer* container, LONG direction) {
  for (const LightIdRun& run : light_id_runs) {
    // The answer of each copy is ignored, so IDs the light lacks or holds with another type are
    // simply skipped.
    for (LONG id = run.first; id <= run.last; ++id) handle_single_dat(id, id, light, container, direction);
  }
  return 0;
}

Bool handle_single_dat(LONG objectId, LONG containerId, HostAtom* object, BaseContainer* container, LONG direction) {
  if (!object || !container) return FALSE;
  // Any non-zero direction reads from the object, not only 1.
  if (direction) return object_to_container(objectId, containerId, *object, *container);
  return container_to_object(objectId, containerId, *object, *container);
}
