// Frames carried along an ordered run of path samples.
//
// A reference axis is carried from sample to sample so that it turns with the
// path instead of being chosen anew at every sample. For each sample i the
// transport gives two unit axes U_i and W_i perpendicular to the unit tangent
// T_i with W = U x T; geometry placed at P_i + r cos(a) U_i + r sin(a) W_i
// then turns from U towards U x T for a growing angle a, while a growing
// phase turns the start axis the other way.
#pragma once

#include "hostsdk/hs_types.h"
#include "hostsdk/hs_vector.h"

// Fills first_axes[0..count-1] (U) and second_axes (W) for the tangents and
// replaces every tangent after the first by the unit direction it used
// ((0, 0, 1) for a tangent without direction). `phase` turns the start axis,
// in turns. Nothing for count <= 0.
//
// Start frame: the start axis is the part of the first of X, Y, Z that is not
// parallel to T_0 lying perpendicular to T_0, turned by the phase. A zero T_0
// gives zero axes at sample 0.
// Later samples: U is the previous U projected onto the plane perpendicular
// to the new tangent. Where that projection vanishes (the path turns by a
// right angle towards the previous U) U is turned instead by the rotation
// that takes the previous tangent to the new one, and zero axes (after a zero
// start tangent) make way for a new start frame, so the axes never collapse.
void transport_frames_along_path(LONG count, LVector* tangents, LVector* first_axes, LVector* second_axes,
                                 Real phase);
