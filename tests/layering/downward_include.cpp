// Compiles in the utilities layer: it includes only utilities.
#include "my_standards/core/susi0_alloc.h"

int main() { return 0; }
