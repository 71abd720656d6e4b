// Caller keys: fixed numbers with which a generator names itself to the spline
// operations that serve only certain callers. Every key an operation accepts
// behaves alike; any other key makes the operation do nothing and answer 0
// (or null). Each value is the same here, at the operation and at its caller.
#pragma once

#include "hostsdk/hs_types.h"

// Four characters packed into a 32-bit value, the first in the top byte.
constexpr LONG four_char_key(char a, char b, char c, char d) {
  return static_cast<LONG>((static_cast<ULONG>(static_cast<unsigned char>(a)) << 24) |
                           (static_cast<ULONG>(static_cast<unsigned char>(b)) << 16) |
                           (static_cast<ULONG>(static_cast<unsigned char>(c)) << 8) |
                           static_cast<ULONG>(static_cast<unsigned char>(d)));
}

// Reversal of a spline's point order.
inline constexpr LONG caller_key_mix = four_char_key('m', 'i', 'x', 'k');  // reversal and closing alike
inline constexpr LONG caller_key_gromo_reverse = four_char_key('g', 'r', 'r', 'v');
inline constexpr LONG caller_key_reverse_spare = four_char_key('r', 'v', 's', 'p');  // accepted, passed by nobody
inline constexpr LONG caller_key_chain_reverse = four_char_key('c', 'h', 'r', 'v');

// Closing a spline and dropping repeated closing points.
inline constexpr LONG caller_key_gromo_close_first = four_char_key('g', 'r', 'c', '1');
inline constexpr LONG caller_key_grid_close_first = four_char_key('g', 'd', 'c', '1');
inline constexpr LONG caller_key_grid_close_second = four_char_key('g', 'd', 'c', '2');
inline constexpr LONG caller_key_gromo_close_second = four_char_key('g', 'r', 'c', '2');

// Decomposing a source object into handles (branch generator).
inline constexpr LONG caller_key_branch_decompose = four_char_key('b', 'r', 'd', 'c');

// Gathering spline objects into one segmented spline; the branch generator
// passes the second key.
inline constexpr LONG caller_key_gather_first = four_char_key('g', 't', 'h', '1');
inline constexpr LONG caller_key_gather_second = four_char_key('g', 't', 'h', '2');

// Combining two splines (grid generator).
inline constexpr LONG caller_key_grid_combine = four_char_key('g', 'd', 'c', 'b');

// Decomposing a spline into raw spline records (grid generator, one key per call site).
inline constexpr LONG caller_key_grid_pieces_first = four_char_key('g', 'd', 'p', '1');
inline constexpr LONG caller_key_grid_pieces_second = four_char_key('g', 'd', 'p', '2');
inline constexpr LONG caller_key_grid_pieces_third = four_char_key('g', 'd', 'p', '3');
inline constexpr LONG caller_key_grid_pieces_fourth = four_char_key('g', 'd', 'p', '4');

// The join that first splits every input spline with several segments.
inline constexpr LONG join_key_split_first = four_char_key('q', 'o', 'v', 'd');

// Making an empty helix spline (the helix generator's older evaluation).
inline constexpr LONG caller_key_helix_spline_first = four_char_key('h', 'x', 's', '1');
inline constexpr LONG caller_key_helix_spline_second = four_char_key('h', 'x', 's', '2');
inline constexpr LONG caller_key_helix_spline_third = four_char_key('h', 'x', 's', '3');

// Making an empty spline in the mixing generator's older steps.
inline constexpr LONG caller_key_mix_spline_first = four_char_key('m', 'x', 's', '1');
inline constexpr LONG caller_key_mix_spline_second = four_char_key('m', 'x', 's', '2');
inline constexpr LONG caller_key_mix_spline_third = four_char_key('m', 'x', 's', '3');
inline constexpr LONG caller_key_mix_spline_fourth = four_char_key('m', 'x', 's', '4');
