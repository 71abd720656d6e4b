// Pieces of the growth-morph evaluation: the spline segments it makes one by
// one, held in a Tmyobjlist until they are joined into the result.
#pragma once

#include "hostsdk/hs_spline.h"
#include "object/splines/lists/gravitation_splinelist.h"

// Appends `piece` (a new spline) after `last` as spline node `kind`, held by
// the pool so that it goes with the list. Answers the new node; null when
// memory runs out, with the piece freed.
Tmyobjlist* gromo_append_piece(Tmyobjlist* last, SplineObject* piece, LONG kind);

// Joins the pieces of `list` into one spline, one segment each: the result
// belongs to the caller, at its parent's place (identity local matrix). Null
// when the join binds nothing (no pieces, or no memory for the result).
SplineObject* gromo_join_pieces(Tmyobjlist& list);
