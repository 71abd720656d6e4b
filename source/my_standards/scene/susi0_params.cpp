/*
 * One template compares the stored type and reports whether the default was used; the file also
 * filters reals that are not finite and takes the first-level parameter ID out of description
 * message records.
 */
#include "my_standards/scene/susi0_params.h"

#include <cmath>

#include "hostsdk/hs_message.h"

namespace {

template <typename T, typename Read>
T from_data(const GeData& data, LONG type, T preset, int* found, Read read) {
  const bool has = data.GetType() == type;
  // found is written whether or not the type matches, and only a matching value is read.
  if (found) *found = has ? 1 : 0;
  return has ? read(data) : preset;
}

constexpr LONG kNoParameter = -1;

}  // namespace

double droesel_GeData_Real(const GeData& data, double preset, int* found) {
  return from_data(data, DA_REAL, preset, found, [](const GeData& d) { return d.GetReal(); });
}

LONG droesel_GeData_Long(const GeData& data, LONG preset, int* found) {
  return from_data(data, DA_LONG, preset, found, [](const GeData& d) { return d.GetLong(); });
}

LONG droesel_GeData_Bool(const GeData& data, int preset, int* found) {
  // Read as LONG so the stored value comes back unchanged: a stored 2 answers 2, not TRUE.
  return from_data<LONG>(data, DA_LONG, preset, found, [](const GeData& d) { return d.GetLong(); });
}

LVector droesel_GeData_Vector(const GeData& data, LVector preset, int* found) {
  return from_data(data, DA_VECTOR, preset, found, [](const GeData& d) { return d.GetVector(); });
}

double finite_or(double value, double absent) { return std::isfinite(value) ? value : absent; }

double container_real(const BaseContainer& bc, LONG id, double absent) {
  // absent is also GetReal's default, so a missing id and a stored value that is not finite both
  // end as absent.
  return finite_or(bc.GetReal(id, absent), absent);
}

LONG unwrap_id_MSG_DESCRIPTION_COMMAND(void* data) {
  if (!data) return kNoParameter;
  const DescID id = static_cast<const DescriptionCommand*>(data)->id;  // copied before reading
  return id[0].id;
}

LONG descid_first_level(const DescID* id) { return id ? (*id)[0].id : 0; }

LONG unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(void* data) {
  const auto* rec = static_cast<const DescriptionCheckUpdate*>(data);
  if (!rec || !rec->descid) return kNoParameter;
  const DescID id = *rec->descid;  // copied before reading
  return id[0].id;
}

LONG unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(void* data) {
  if (!data) return kNoParameter;
  return static_cast<const DescriptionCheckDragAndDrop*>(data)->id[0].id;
}

LONG which_button(const void* data, LONG unused) {
  (void)unused;
  // The const is cast away only so the drag-and-drop reader can be reused; that reader only reads.
  return unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(const_cast<void*>(data));
}
