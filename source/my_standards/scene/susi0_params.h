// Reading typed values out of a GeData with a default, and the parameter ID
// carried by the host's description messages.
#pragma once

#include "hostsdk/hs_container.h"
#include "hostsdk/hs_vector.h"

// The value when the data holds that type (real 19, LONG 15, vector 23),
// else the default. found, when given, is set to 1 for a value from the data
// and 0 for the default. The Bool reader answers the LONG as it is stored.
double droesel_GeData_Real(const GeData& data, double preset, int* found);
LONG droesel_GeData_Long(const GeData& data, LONG preset, int* found);
LONG droesel_GeData_Bool(const GeData& data, int preset, int* found);
LVector droesel_GeData_Vector(const GeData& data, LVector preset, int* found);

// Settings come from scene files and other modules: a real that is no finite
// number must not reach geometry or an integer conversion. Every real setting
// read from a generator's or a tag's container, every track value and every
// blended sound target goes through these, so no reader can miss it.
// The value when it is a finite number, else `absent`.
double finite_or(double value, double absent);
// The container's real under id; `absent` when the container lacks it or
// holds a value that is no finite number there.
double container_real(const BaseContainer& bc, LONG id, double absent);

// The first-level parameter ID a description message is about; -1 when the
// data (or the check-update record's parameter pointer) is null.
// The first level of a parameter ID; 0 for none.
LONG descid_first_level(const DescID* id);
// data: DescriptionCommand*.
LONG unwrap_id_MSG_DESCRIPTION_COMMAND(void* data);
// data: DescriptionCheckUpdate*.
LONG unwrap_id_MSG_DESCRIPTION_CHECKUPDATE(void* data);
// data: DescriptionCheckDragAndDrop*.
LONG unwrap_id_MSG_DESCRIPTION_CHECKDRAGANDDROP(void* data);
// The same as the drag-and-drop form; the second argument is not read.
LONG which_button(const void* data, LONG unused);
