#include "module_file.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

#include "regular_file.h"

namespace hostctl::module_file {
namespace {

constexpr std::uint64_t kNoEnd = std::numeric_limits<std::uint64_t>::max();
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// Reads a T at `offset`; false when the file holds less there.
template <class T>
bool ReadAt(int fd, std::uint64_t offset, T* out) {
  if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return false;
  ssize_t n = 0;
  do {
    n = ::pread(fd, out, sizeof(T), static_cast<off_t>(offset));
  } while (n < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof(T));
}

// offset + count * size, or kNoEnd when that does not fit.
std::uint64_t EndOf(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  std::uint64_t length = 0;
  std::uint64_t end = 0;
  if (__builtin_mul_overflow(count, size, &length) || __builtin_add_overflow(offset, length, &end)) return kNoEnd;
  return end;
}

// The end of the section header table. Its entry count lies in the first
// entry's size when the header's field cannot hold it.
std::uint64_t SectionTableEnd(int fd, const ElfW(Ehdr)& header) {
  if (header.e_shoff == 0) return 0;
  std::uint64_t count = header.e_shnum;
  ElfW(Shdr) first{};
  if (count == 0 && ReadAt(fd, header.e_shoff, &first)) count = first.sh_size;
  return EndOf(header.e_shoff, std::max<std::uint64_t>(count, 1), header.e_shentsize);
}

// Descriptors kept open while another handle holds their module (Release).
struct KeptDescriptors {
  std::mutex mutex;
  std::vector<int> fds;
};

KeptDescriptors& Kept() {
  static KeptDescriptors kept;
  return kept;
}

// True while a module loaded under the name of `fd` is still loaded.
bool StillLoaded(int fd) {
  void* handle = dlopen(NameForLoader(fd).text, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return false;
  dlclose(handle);
  return true;
}

}  // namespace

std::uint64_t DescribedEnd(int fd) {
  ElfW(Ehdr) header{};
  if (!ReadAt(fd, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != kNativeClass) {
    return 0;
  }
  const std::uint64_t table_end = EndOf(header.e_phoff, header.e_phnum, header.e_phentsize);
  std::uint64_t end = std::max(table_end, SectionTableEnd(fd, header));
  // Entries of another size the dynamic loader refuses before it maps any.
  if (header.e_phentsize != sizeof(ElfW(Phdr))) return end;
  for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!ReadAt(fd, EndOf(header.e_phoff, i, sizeof segment), &segment)) return std::max(end, table_end);
    end = std::max(end, EndOf(segment.p_offset, 1, segment.p_filesz));
  }
  return end;
}

std::uint64_t LoadedSpan(int fd) {
  ElfW(Ehdr) header{};
  if (!ReadAt(fd, 0, &header) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_ident[EI_CLASS] != kNativeClass || header.e_phentsize != sizeof(ElfW(Phdr))) {
    return 0;
  }
  const std::uint64_t page = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
  std::uint64_t lowest = kNoEnd;
  std::uint64_t highest = 0;
  for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment{};
    if (!ReadAt(fd, EndOf(header.e_phoff, i, sizeof segment), &segment)) return 0;
    if (segment.p_type != PT_LOAD) continue;
    lowest = std::min<std::uint64_t>(lowest, segment.p_vaddr / page * page);
    highest = std::max(highest, EndOf(segment.p_vaddr, 1, segment.p_memsz));
  }
  if (highest <= lowest || highest == kNoEnd) return 0;
  return EndOf(highest - lowest, 1, page - 1) / page * page;
}

bool AddressSpaceHolds(std::uint64_t bytes) {
  if (bytes == 0) return true;
  if (bytes > std::numeric_limits<std::size_t>::max()) return false;
  void* room = ::mmap(nullptr, static_cast<std::size_t>(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                      -1, 0);
  if (room == MAP_FAILED) return errno != ENOMEM;
  ::munmap(room, static_cast<std::size_t>(bytes));
  return true;
}

int Open(const std::string& path, std::string* problem) {
  int fd = -1;
  std::uint64_t size = 0;
  const hostimpl::FileRead open = hostimpl::OpenRegularFile(path, &fd, &size);
  if (open.result != hostimpl::FileReadResult::kRead) {
    *problem = "it " + hostimpl::DescribeFileRead(open);
    return -1;
  }
  hostimpl::Descriptor file(fd);
  if (const std::uint64_t end = DescribedEnd(file.get()); end > size) {
    *problem = "it is cut short: its headers describe " +
               (end == kNoEnd ? std::string("more bytes than a file can hold") : std::to_string(end) + " bytes") +
               ", the file holds " + std::to_string(size);
    return -1;
  }
  return file.release();
}

LoaderName NameForLoader(int fd) {
  LoaderName name{};
  std::snprintf(name.text, sizeof name.text, "/proc/self/fd/%d", fd);
  return name;
}

void Release(int fd) {
  KeptDescriptors& kept = Kept();
  const std::lock_guard<std::mutex> lock(kept.mutex);
  // Descriptors kept earlier whose module has gone since.
  std::erase_if(kept.fds, [](int old) {
    if (StillLoaded(old)) return false;
    ::close(old);
    return true;
  });
  if (!StillLoaded(fd)) {
    ::close(fd);
    return;
  }
  try {
    kept.fds.push_back(fd);
  } catch (const std::bad_alloc&) {
    // Unrecorded, it stays open for good: a lost descriptor, never a wrong module.
  }
}

}  // namespace hostctl::module_file
