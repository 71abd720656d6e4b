// The module file as the host hands it to the dynamic loader: opened once,
// checked, and loaded from that same open file. The dynamic loader maps the
// parts of the file that its ELF headers name, and a page past the end of a
// file cut short ends the process with SIGBUS when it is touched; reading a
// FIFO would wait for a writer for ever.
#pragma once

#include <cstdint>
#include <string>

namespace hostctl::module_file {

// The end of the furthest byte that the ELF headers of the open file `fd`
// name: the program and section header tables and each segment's file
// content. 0 when the file is no ELF file of this process's class, which the
// dynamic loader refuses from its headers alone without mapping anything.
std::uint64_t DescribedEnd(int fd);

// The address space the dynamic loader reserves at once for the loadable
// segments of the open file `fd`: from the page of the lowest to the end of
// the highest. 0 when its headers name none it could load.
std::uint64_t LoadedSpan(int fd);

// Whether the process's address space has room for `bytes` at once: a
// stretch of that size is reserved, never touched, and given back.
bool AddressSpaceHolds(std::uint64_t bytes);

// Opens the module file at `path` (a name without a slash is a file in the
// working folder, as every file the host is named) without blocking: a
// descriptor of a regular file that holds every byte its headers name, or -1
// with *problem saying what it is instead ("it is a FIFO, not a regular
// file", "it is cut short: ...").
int Open(const std::string& path, std::string* problem);

// The name under which the dynamic loader loads the open file `fd`
// ("/proc/self/fd/N"), made without allocating.
struct LoaderName {
  char text[32];
};
LoaderName NameForLoader(int fd);

// Gives back the descriptor a module was loaded by, once the host's handle
// is closed. The dynamic loader knows a module by the name it was loaded
// under and compares names as text: while another handle still holds the
// module, the descriptor stays open (and is closed by a later call), so that
// its number cannot name another file that would be taken for this module.
void Release(int fd);

}  // namespace hostctl::module_file
