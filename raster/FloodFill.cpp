// Flood fill: seed test, the walk over lazily prepared rows (FloodFillWalk.h),
// the pattern pass over the rows it prepared and the finishing of the rest.
#include "FillCode.h"
#include "FloodFillWalk.h"

namespace floodfill {
namespace {
// The whole fill in one function, so that the walk is built for the processor
// along with the passes.
FILL_CODE_CLONES void Fill(TXBitmap& bitmap, std::int32_t x, std::int32_t y) {
  const TClipRows clip(bitmap);
  TPreparedRows rows(clip, y);
  TNoObserver none;
  WalkFromSeed<lanes::TFillMasks>(clip, rows, x, y, none);
  rows.PaintAndFinish();
}
}  // namespace

void PaintReachedPixels(TXBitmap& bitmap) {
  const TClipRows clip(bitmap);
  PaintRows(clip, clip.top, clip.bottom - 1);
}

const char* FillBuildName() {
#if !FILL_CODE_CLONED
  return "plain build";
#elif defined(__clang__)
  return __builtin_cpu_supports("avx512bw") ? "x86-64-v4" : __builtin_cpu_supports("avx2") ? "x86-64-v3" : "x86-64";
#else
  return __builtin_cpu_supports("x86-64-v4") ? "x86-64-v4" : __builtin_cpu_supports("x86-64-v3") ? "x86-64-v3" : "x86-64";
#endif
}

}  // namespace floodfill

void TXBitmap::FloodFill(std::int32_t x, std::int32_t y) {
  const TRect& c = ClipRect;
  if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) return;
  floodfill::Fill(*this, x, y);
}
