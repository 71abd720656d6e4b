// Where and how the glue object sits once its glued position is rebuilt.
#pragma once

#include "hostsdk/hs_object.h"
#include "object/glue/glue_state.h"

// The object's new global matrix: at (1 - position_blend) * centre +
// position_blend * glued, its y axis turned from the captured one toward the
// direction from the centre to the glued position by direction_blend. When
// that direction leaves no usable frame (it runs along the captured x axis,
// or vanishes) the captured axes are kept, so the matrix never collapses.
LMatrix glue_placement_matrix(const LVector& centre, const LVector& glued, Real position_blend, Real direction_blend,
                              const Object_Glue_A_EXPeriment_Datensatz_fuer_IST_zustand& rec);

// TRUE when `placed`, as the object's global matrix, keeps everything the
// object carries within the finite range: its matrix, the global matrices of
// the objects below it and of their caches, and every point of those with
// points (of their deformed copies where they have one). A finite matrix can
// still carry a point past that range: axes of 1e308 take a point at 2 there.
bool placement_keeps_points_finite(const BaseObject& op, const LMatrix& placed);
