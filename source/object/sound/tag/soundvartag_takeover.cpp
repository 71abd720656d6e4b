/*
 * Replaces a container's curve parameter with a copy of a given spline.
 */
#include "object/sound/tag/soundvartag_takeover.h"

void svt_store_curve(BaseContainer& bc, LONG id, const SplineData* curve) {
  if (!curve) return;
  bc.RemoveData(id);
  bc.SetData(id, GeData(*curve));
}
