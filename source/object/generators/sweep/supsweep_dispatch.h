// Which output builder answers an evaluation: by the object kind (instances,
// copies, render instances) and whether a selection object supplies the parts.
#pragma once

#include "hostsdk/hs_types.h"

enum class Esweep_builder : LONG {
  instances,
  copies,
  instances_from_selection,
  copies_from_selection,
};

// Part kinds of the first part object.
enum : LONG {
  sweep_part_none = 0,
  sweep_part_spline = 1,
  sweep_part_object = 2,
  sweep_part_selection_spline = 5,
  sweep_part_selection = 6,
  sweep_part_tween = 12,
};

// Render instances go to the instance builders, which tell them apart. An
// object kind the sweep does not offer (a scene file may hold any value)
// counts as instances.
Esweep_builder sweep_builder_for(LONG object_kind, LONG part_kind);
