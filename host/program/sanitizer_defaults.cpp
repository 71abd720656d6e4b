// Module and host share the C heap through the host table: a block the module
// took with its operator new may be released by host code and the other way
// round, which AddressSanitizer would otherwise report as a mismatch.
// An allocation larger than the sanitizer's allocator can serve (a scene file
// that claims more than memory holds) must answer null as it does without the
// sanitizer, so the host's out-of-memory paths are what the tests see.
#if defined(__SANITIZE_ADDRESS__)
#define VANTREL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTREL_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VANTREL_ADDRESS_SANITIZER)
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "alloc_dealloc_mismatch=0:allocator_may_return_null=1";
}
#endif
