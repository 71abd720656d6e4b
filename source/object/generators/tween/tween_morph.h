// Numeric engines of the tween generator: matrices and point arrays blended
// between two inputs. Plain functions on value types; any thread may call them.
#pragma once

#include "hostsdk/hs_matrix.h"

// Writes into out the matrix at fraction K between A (K = 0) and B (K = 1):
// offset and axis lengths move linearly, the axes turn without shearing.
// `part` must be 0 (the full result); any other value leaves out unchanged.
void morph_matrizen(const LMatrix& A, const LMatrix& B, LMatrix& out, Real K, LONG part);

// How handle_point_morph bends its path through the neighbouring inputs.
enum PointMorphMode : LONG {
  point_morph_linear = 0,     // no neighbour
  point_morph_previous = 1,   // parabola through prev, p1, p2
  point_morph_next = 2,       // parabola through p1, p2, next
  point_morph_both = 3,       // both parabolas blended by x
};

// Writes count points into dst at fraction x between p1 and p2. prev and next
// may be null when the mode does not read them. Writes nothing when `variant`
// is not 1, count <= 0, the mode is outside 0..3 or an array the mode reads is
// missing.
void handle_point_morph(LONG count, Real x, LVector* dst, const LVector* prev, const LVector* p1, const LVector* p2,
                        const LVector* next, LONG mode, LONG variant);
