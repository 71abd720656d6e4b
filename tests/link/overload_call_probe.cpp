// Module code that declares an overload of an SDK function the SDK headers
// do not declare and calls it. Linked as a shared library against the SDK
// library alone, it must fail to link.
int GeFExist(int handle);

extern "C" __attribute__((visibility("default"))) int overload_call_probe() { return GeFExist(0); }
