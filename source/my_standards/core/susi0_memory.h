// Raw blocks and index arrays from the host allocator, and the allocation
// trace the host-object wrappers run.
//
// Every block here comes zero-filled through the allocation hook. Index arrays
// are released with delete[], raw blocks with HostOS_punkt_Ge_pfeil_Free
// (or delete, which reaches the same host free).
#pragma once

#include "hostsdk/hs_types.h"

// `size` bytes from the host, or null. `id` names the calling site and is not
// read.
void* call_GeAlloc(LONG id, LONG size);
// The same; the block is cleared like any other.
void* call_GeAllocNC(LONG id, LONG size);

// Modes of alloc_indexarray.
enum : LONG {
  INDEXARRAY_COUNT_UP = 0,   // positions first..last receive value, value + 1, ...
  INDEXARRAY_FILL = 1,       // positions first..last receive value
  INDEXARRAY_ZEROED = 2,     // all zero, nothing written
};

// An array of `count` LONGs, or null (count < 1, no memory, unknown mode).
// The positions written are first..last, starting no lower than 0 and ending
// below count.
LONG* alloc_indexarray(LONG count, LONG mode, LONG value, LONG first, LONG last);

// Mode of alloc_copy_indexarray: a copy of `count` values of the source.
enum : LONG { INDEXARRAY_COPY = 3 };
// A new array of `count` LONGs copied from `source`, or null (another mode,
// no source, count < 1, no memory).
LONG* alloc_copy_indexarray(LONG count, LONG mode, const LONG* source);

// Releases a block of the allocation hook; null is harmless. `id` is not read.
void _call_gDelete(LONG id, void* block);

// The first multiple of 1024 strictly above p.
void* get_1024_bytes_boundary(void* p);
// Answers v.
LONG go_markalloc_mem(LONG v);

// The allocation trace every host-object wrapper runs before its host call:
// it advances a transaction counter. The argument is not read.
void deb_print_memtransactionnumber(LONG unused);
