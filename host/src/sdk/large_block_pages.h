// Page advice for the allocator's large blocks.
#pragma once

#include <cstddef>

namespace hostimpl {

// Asks the system to back the whole huge pages inside a large block with huge
// pages, so that writing a block of many megabytes the first time takes a few
// page faults rather than one per small page. Advice only: the block's
// contents and use do not change, and where the system has no such pages
// nothing happens.
void AdviseLargeBlockPages(void* block, std::size_t size);

}  // namespace hostimpl
