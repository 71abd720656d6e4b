/*
 * With wanted 0 the test is always TRUE, since flags & 0 is 0.
 */
#include "my_standards/scene/susi0_execflags.h"

Bool check_EXECUTIONFLAG_kannweg(EXECUTIONFLAGS flags, EXECUTIONFLAGS wanted) {
  return (flags & wanted) == wanted ? TRUE : FALSE;
}
