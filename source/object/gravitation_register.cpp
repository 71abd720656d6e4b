#include "gravitation.h"

#include "susi0_alloc.h"

Bool RegisterGravitation() {
  // Allocations are counted only once every plug-in is registered.
  set_HostOS_punkt_Ge_pfeil_Alloc_enabled(1);
  return TRUE;
}
