/* Preloaded into the picture probe (picture_alloc_probe.cpp): makes one C-library allocation fail,
   the one at the count the probe arms it with, and counts those it saw while
   armed. Only the probe's one thread allocates while it is armed. */
#include <errno.h>
#include <stddef.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);

static int armed;
static long fail_at;
static long seen;

/* Arms the shim: the allocation numbered `at` from now (from 1) fails; 0
   fails none and only counts. */
__attribute__((visibility("default"))) void picture_alloc_shim_arm(long at) {
  seen = 0;
  fail_at = at;
  armed = 1;
}

/* Disarms the shim: how many allocations it saw while armed. */
__attribute__((visibility("default"))) long picture_alloc_shim_disarm(void) {
  armed = 0;
  return seen;
}

static int Refused(void) {
  if (!armed) return 0;
  ++seen;
  if (seen != fail_at) return 0;
  errno = ENOMEM;
  return 1;
}

__attribute__((visibility("default"))) void* malloc(size_t size) {
  return Refused() ? NULL : __libc_malloc(size);
}

__attribute__((visibility("default"))) void* calloc(size_t count, size_t size) {
  return Refused() ? NULL : __libc_calloc(count, size);
}

__attribute__((visibility("default"))) void* realloc(void* block, size_t size) {
  return Refused() ? NULL : __libc_realloc(block, size);
}
