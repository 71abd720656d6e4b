// The tween's side effect on the material of its own texture tag: layer
// strengths, or the blend of the two inputs' materials.
#pragma once

#include "hostsdk/hs_material.h"
#include "hostsdk/hs_object.h"

// Where the document's current frame lies between its first and last frame
// (0 to 100 without a document); 0 when they coincide, where there is no
// span to lie in. The layer factor follows it.
Real tween_time_fraction(BaseObject* op);

// When channel `channel` of the material is on and holds a layer shader with
// at least one layer: every layer but the last gets strength 1 - f, the last
// f, and the answer is TRUE. FALSE otherwise, with nothing changed. A layer
// already at its strength is not written again.
Bool do_layershader_tween(BaseMaterial* material, LONG channel, Real f);

// The material of the object's first texture tag; null without one.
BaseMaterial* first_texture_material(BaseObject* op);

// The tween's material step: target is the material on the tween's own
// texture tag, a and b the inputs' materials (either may be null, not both).
// A layer shader in channels 0 to 12 takes the layer factor; without one the
// target's parameters become the blend of a's and b's by the fraction.
// Only values that change are written.
void tween_target_material(BaseMaterial* target, BaseMaterial* a, BaseMaterial* b, Real layer_factor, Real fraction);
