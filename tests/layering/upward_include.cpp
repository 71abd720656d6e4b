// Must not compile in the utilities layer: it reaches up into the objects.
#include "object/framework/gravitation.h"

int main() { return 0; }
