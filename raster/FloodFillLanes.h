#pragma once
// Pixel words side by side for the walk's runs along a row, and the two ways
// of telling which of them are blocked: by a vector mask where the processor
// has SSE2 (every x86-64 does), by a plain loop elsewhere. The walk takes
// either; the tests run both.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "FloodFillMarks.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Vectors go by reference between the helpers: an eight-word one passed by
// value would have a calling convention that depends on AVX.
namespace flood_fill::lanes {

using TWords4 = std::uint32_t __attribute__((vector_size(16)));
using TWords8 = std::uint32_t __attribute__((vector_size(32)));
using TWords16 = std::uint32_t __attribute__((vector_size(64)));

template <class TWords>
__attribute__((always_inline)) inline void Load(TWords& v, const std::uint32_t* p) {
  std::memcpy(&v, p, sizeof v);
}

template <class TWords>
__attribute__((always_inline)) inline void Store(std::uint32_t* p, const TWords& v) {
  std::memcpy(p, &v, sizeof v);
}

// Whether every lane is zero: halves ORed together down to two 64-bit parts.
__attribute__((always_inline)) inline bool NoLaneSet(const TWords4& v) {
  std::uint64_t parts[2];
  std::memcpy(parts, &v, sizeof parts);
  return (parts[0] | parts[1]) == 0;
}

template <class TWhole, class THalf>
__attribute__((always_inline)) inline void OrHalves(THalf& low, const TWhole& v) {
  THalf high;
  std::memcpy(&low, &v, sizeof low);
  std::memcpy(&high, reinterpret_cast<const char*>(&v) + sizeof low, sizeof high);
  low |= high;
}

__attribute__((always_inline)) inline bool NoLaneSet(const TWords8& v) {
  TWords4 half;
  OrHalves(half, v);
  return NoLaneSet(half);
}

__attribute__((always_inline)) inline bool NoLaneSet(const TWords16& v) {
  TWords8 half;
  OrHalves(half, v);
  return NoLaneSet(half);
}

// All ones in lanes first to last - 1, zero in the others.
template <class TWords>
__attribute__((always_inline)) inline void KeepLanes(TWords& v, std::uint32_t first, std::uint32_t last) {
  TWords index;
  for (std::uint32_t i = 0; i < sizeof index / 4; ++i) index[i] = i;
  v &= __builtin_convertvector((index >= first) & (index < last), TWords);
}

// Bit i set where p[i] carries MarkBlocked, for 4 or 8 words.
struct TPlainMasks {
  template <int N>
  static unsigned Blocked(const std::uint32_t* p) {
    unsigned m = 0;
    for (int i = 0; i < N; ++i) m |= ((p[i] >> 28) & 1u) << i;
    return m;
  }
};

#if defined(__SSE2__)
struct TVectorMasks {
  template <int N>
  static unsigned Blocked(const std::uint32_t* p) {
    if constexpr (N == 4) {
      // MarkBlocked moved into each lane's sign bit.
      TWords4 v;
      Load(v, p);
      v <<= 3;
      return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(v)));
    } else {
      return Blocked<4>(p) | Blocked<4>(p + 4) << 4;
    }
  }
};
using TFillMasks = TVectorMasks;
#else
using TFillMasks = TPlainMasks;
#endif

}  // namespace flood_fill::lanes
