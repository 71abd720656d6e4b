// The generator framework's general parameter record.
//
// Only its leading fields are declared so far; the record grows with the
// framework. Code that reads a record by its first words relies on this order.
#pragma once

#include "hostsdk/hs_types.h"

// Marks a record that asks for angles to be snapped to `step`.
inline constexpr LONG TgeneralParmRec_magic_snap = 123978;
// The mode that, with the snapping magic, turns snapping on.
inline constexpr LONG TgeneralParmRec_mode_snap = 2;

struct TgeneralParmRec {
  LONG magic = 0;
  LONG mode = 0;
  Real step = 0;
};
