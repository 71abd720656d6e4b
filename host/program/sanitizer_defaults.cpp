// Module and host share the C heap through the host table: a block the module
// took with its operator new may be released by host code and the other way
// round, which AddressSanitizer would otherwise report as a mismatch.
#if defined(__SANITIZE_ADDRESS__)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "alloc_dealloc_mismatch=0";
}
#endif
