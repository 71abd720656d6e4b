// The parameters a new light starts with.
#pragma once

#include "hostsdk/hs_container.h"

// Writes the light's parameters (reals, vectors and longs) with their
// defaults into bc. The stand-in light models no lighting: it only stores and
// answers these values; any other ID is absent, so asking for it fails.
void LightDefaults(BaseContainer& bc);
