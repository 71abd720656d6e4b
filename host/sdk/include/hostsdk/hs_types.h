// Basic types of the host SDK.
//
// The host's integers are 32 bits wide on every platform it runs on: code that
// relies on 32-bit wrap-around (seeded random numbers, checksums, pool indices)
// uses LONG and ULONG, never the platform's `long`.
#pragma once

#include <cstdint>

using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LLONG = std::int64_t;
using Bool = std::int32_t;
using Real = double;
using SReal = float;
using UCHAR = std::uint8_t;
using UWORD = std::uint16_t;
using WORD = std::int16_t;
using CHAR = char;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

inline constexpr LONG MAXLONGl = INT32_MAX;
inline constexpr LONG MINLONGl = INT32_MIN;

// Marks the module's one exported entry; everything else stays hidden.
#define HOSTSDK_EXPORT extern "C" __attribute__((visibility("default")))
