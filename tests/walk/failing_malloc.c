// A preloaded library (LD_PRELOAD) that makes C-library allocations of a
// program fail: malloc, calloc, realloc, aligned_alloc, posix_memalign,
// memalign, valloc and pvalloc are counted, and the one numbered
// FAILING_MALLOC_NUMBER (or, on an exhausted heap, every one from it on)
// answers as an exhausted heap does (null, or ENOMEM), whoever asked for it:
// the program, the C++ runtime or a library.
//
// Environment:
//   FAILING_MALLOC_NUMBER=N      the N-th allocation fails (1 is the first);
//                                unset or 0: none fails, allocations are only counted
//   FAILING_MALLOC_EXHAUSTED=1   the heap stays exhausted: the N-th allocation
//                                and every one after it fail, as a heap that
//                                ran out does until memory is freed
//   FAILING_MALLOC_FROM=start    count from the first allocation of the process (default)
//   FAILING_MALLOC_FROM=main     count from when main is called
//   FAILING_MALLOC_COUNT_FILE=F  F holds the number counted so far as 8 bytes
//                                (native order), kept current at every
//                                allocation, so it is right however the process
//                                ends (exit, _exit or a signal)
//   FAILING_MALLOC_BACKTRACE_FILE=F  the failing allocation's call stack is
//                                written to F, one frame a line
//
// The shim itself allocates nothing: it forwards to the C library's own
// entry points and keeps its count in a shared mapping of the count file.
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdatomic.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>
#include <dlfcn.h>
#include <execinfo.h>

// The C library's allocator under its own names (glibc).
extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void* __libc_valloc(size_t size);
extern void* __libc_pvalloc(size_t size);

enum { kUnread, kReading, kRead };

static atomic_int g_state = kUnread;
static int64_t g_fail_number;              // 0: none fails
static int g_exhausted;                    // every allocation from the failing one on fails
static char g_backtrace_file[4096];        // "": no call stack is written
static atomic_bool g_counting;             // false until the count starts
static _Atomic int64_t g_own_count;        // where the count lives without a count file
static _Atomic int64_t* g_count = &g_own_count;

// The value of the variable `name` from the process's environment as the
// kernel handed it over: the C library's own copy may not be set up yet at
// the first allocations, and reading the file allocates nothing.
static int ReadEnvironment(const char* name, char* value, size_t capacity) {
  static char text[65536];
  static ssize_t length = -1;
  if (length < 0) {
    const int fd = open("/proc/self/environ", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    length = 0;
    for (ssize_t got; length < (ssize_t)sizeof text - 1 &&
                      (got = read(fd, text + length, sizeof text - 1 - (size_t)length)) > 0;) {
      length += got;
    }
    close(fd);
    text[length] = '\0';
  }
  const size_t name_length = strlen(name);
  for (const char* entry = text; entry < text + length; entry += strlen(entry) + 1) {
    if (strncmp(entry, name, name_length) == 0 && entry[name_length] == '=') {
      const char* found = entry + name_length + 1;
      const size_t found_length = strlen(found);
      if (found_length >= capacity) return 0;
      memcpy(value, found, found_length + 1);
      return 1;
    }
  }
  return 0;
}

// The count in the shared mapping of the count file `path`, zeroed.
static void MapCountFile(const char* path) {
  const int fd = open(path, O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (ftruncate(fd, sizeof(int64_t)) == 0) {
    void* mapped = mmap(NULL, sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (mapped != MAP_FAILED) g_count = (_Atomic int64_t*)mapped;
  }
  close(fd);
}

static void ReadSettings(void) {
  char value[4096];
  if (ReadEnvironment("FAILING_MALLOC_NUMBER", value, sizeof value)) g_fail_number = strtoll(value, NULL, 10);
  if (ReadEnvironment("FAILING_MALLOC_COUNT_FILE", value, sizeof value)) MapCountFile(value);
  g_exhausted = ReadEnvironment("FAILING_MALLOC_EXHAUSTED", value, sizeof value) && strcmp(value, "1") == 0;
  if (!ReadEnvironment("FAILING_MALLOC_BACKTRACE_FILE", g_backtrace_file, sizeof g_backtrace_file)) {
    g_backtrace_file[0] = '\0';
  }
  const int from_main = ReadEnvironment("FAILING_MALLOC_FROM", value, sizeof value) && strcmp(value, "main") == 0;
  atomic_store(&g_counting, !from_main);
}

// The settings, read by the first caller; one that meets it reading (another
// thread) waits for it.
static void ReadSettingsOnce(void) {
  if (atomic_load(&g_state) == kRead) return;
  int expected = kUnread;
  if (atomic_compare_exchange_strong(&g_state, &expected, kReading)) {
    ReadSettings();
    atomic_store(&g_state, kRead);
  } else {
    while (atomic_load(&g_state) != kRead) {
    }
  }
}

// Set while this thread writes a call stack: the unwinder's first use
// allocates (it loads its library), and those allocations are neither
// counted nor failed, even on an exhausted heap. Initial-exec: reading it
// allocates nothing.
static __thread int t_writing_backtrace __attribute__((tls_model("initial-exec")));

// Where the failing allocation was asked for, into the backtrace file.
static void WriteBacktrace(void) {
  if (!g_backtrace_file[0]) return;
  const int fd = open(g_backtrace_file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  t_writing_backtrace = 1;
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), fd);
  t_writing_backtrace = 0;
  close(fd);
}

// True when this allocation is to fail: the numbered one, and on an
// exhausted heap every one after it too.
static int FailsNow(void) {
  ReadSettingsOnce();
  if (!atomic_load(&g_counting) || t_writing_backtrace) return 0;
  const int64_t number = atomic_fetch_add(g_count, 1) + 1;
  if (g_fail_number <= 0 || number < g_fail_number) return 0;
  if (number == g_fail_number) {
    WriteBacktrace();
    return 1;
  }
  return g_exhausted;
}

void* malloc(size_t size) {
  if (FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  if (FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  // A zero size frees the block: nothing to refuse.
  if ((size > 0 || block == NULL) && FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_realloc(block, size);
}

void* memalign(size_t alignment, size_t size) {
  if (FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
  if (FailsNow()) return ENOMEM;
  void* block = __libc_memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}

void* valloc(size_t size) {
  if (FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_valloc(size);
}

void* pvalloc(size_t size) {
  if (FailsNow()) {
    errno = ENOMEM;
    return NULL;
  }
  return __libc_pvalloc(size);
}

// Counting from main: the C library's start routine is given a main that
// starts the count before it calls the program's own.
typedef int (*MainFunction)(int, char**, char**);
static MainFunction g_main;

static int CountingMain(int argc, char** argv, char** envp) {
  ReadSettingsOnce();
  atomic_store(&g_counting, 1);
  return g_main(argc, argv, envp);
}

int __libc_start_main(MainFunction main_function, int argc, char** argv, void (*init)(void), void (*fini)(void),
                      void (*rtld_fini)(void), void* stack_end) {
  typedef int (*StartMain)(MainFunction, int, char**, void (*)(void), void (*)(void), void (*)(void), void*);
  // A function pointer from dlsym's object pointer, as POSIX has it done.
  StartMain start;
  void* found = dlsym(RTLD_NEXT, "__libc_start_main");
  memcpy(&start, &found, sizeof start);
  g_main = main_function;
  return start(CountingMain, argc, argv, init, fini, rtld_fini, stack_end);
}
