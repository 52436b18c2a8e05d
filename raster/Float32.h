#pragma once
// The lines, the ellipses and the freehand strokes hit the pixels their 32-bit
// float steps round to, so every sum, quotient and conversion of those steps
// must be rounded to 32 bits before it is used again. Most processors compute
// in 32 bits already. The x87 unit (i386 without SSE, FLT_EVAL_METHOD 2) keeps
// floats in 80-bit registers and rounds only when a value happens to be
// stored, which no flag makes happen everywhere for every compiler (clang has
// no -ffloat-store, and GCC's C++ does not round casts either), so there the
// value goes through memory. A sum, product or quotient of two floats rounded
// from 80 bits to 32 is the correctly rounded 32-bit result, so the two kinds
// of processor agree bit for bit.
#include <cfloat>

#if !defined(FLT_EVAL_METHOD) || FLT_EVAL_METHOD != 0
inline float Float32(float v) {
  volatile float stored = v;
  return stored;
}
#else
constexpr float Float32(float v) { return v; }
#endif
