// A material's channels, shaders and layers in a scene file.
#pragma once

#include "scene_codec.h"

// LONG channel count, then per channel LONG index (ascending), BOOL on and
// LONG shader type (0 for none); a layer shader adds LONG layer count and
// per layer REAL strength.
bool WriteMaterialChannels(SceneWriter& w, const BaseMaterial& mat);
bool ReadMaterialChannels(SceneReader& r, BaseMaterial& mat);
