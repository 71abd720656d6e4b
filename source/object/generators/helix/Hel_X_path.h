// The path of the helix generator: fetched once per evaluation and split into
// its segments, and the helix points taken from the path's coordinates into
// the generator's.
#pragma once

#include "hostsdk/hs_object.h"
#include "hostsdk/hs_spline.h"
#include "object/generators/helix/Hel_X_records.h"

// Binds pieces.path to the real spline of `path` (asked for by op) and splits
// it into single-segment pieces that go with the list. FALSE, with nothing
// held, when the path yields no spline.
Bool split_helix_path(BaseObject* op, BaseObject* path, Thelix_path_pieces& pieces);

// Writes the record's helix points into `result`, mapped from the path's
// coordinates into op's, and lets the spline update itself.
void place_in_generator(BaseObject* op, BaseObject* path, const H_HXE_gcscall_parm& parm, SplineObject* result);

// The rail road's helix point: p when `toward` (from p to the rail) has no
// length, else p + r cos(alpha) d + r sin(alpha) (d x tangent) with d the
// unit direction of `toward`.
LVector helix_point_towards(const LVector& p, const LVector& toward, const LVector& tangent, Real r, Real alpha);
