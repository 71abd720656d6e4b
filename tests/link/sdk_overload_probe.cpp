// An SDK source that defines a function the SDK headers declare and, beside
// it, an overload they do not declare. The SDK library may export the first,
// never the second: a module could otherwise declare the overload itself and
// call it.
#include "hostsdk/hs_file.h"

Bool GeFExist(const Filename&, Bool) { return FALSE; }

Bool GeFExist(int handle) { return handle == 0 ? TRUE : FALSE; }
