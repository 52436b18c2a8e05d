// Flood fill: seed test, the walk over lazily prepared rows (FloodFillWalk.h),
// the pattern pass over the rows it prepared and the finishing of the rest.
#include "FillCode.h"
#include "FloodFillWalk.h"

namespace flood_fill {
namespace {
// The whole fill in one function, so that the walk is built for the processor
// along with the passes.
// Returns the box of every pixel it changed.
FILL_CODE_CLONES TRect Fill(TXBitmap& bitmap, std::int32_t x, std::int32_t y) {
  const TClipRows clip(bitmap);
  TPreparedRows rows(clip, y);
  TNoObserver none;
  const TRect columns = WalkFromSeed<lanes::TFillMasks>(clip, rows, x, y, none);
  // The walk's columns in the rows inside the band: its first and last rows
  // are never entered, being the border of ClipRect or the rows beside the
  // walk that the band holds ready.
  const TRect entered{columns.Left, rows.High() + 1, columns.Right, rows.Low()};
  const TRect changed = rows.PaintAndFinish();
  return UnionRects(columns.Left < columns.Right ? entered : TRect{}, changed);
}
}  // namespace

const char* FillBuildName() {
#if !FILL_CODE_CLONED
  return "plain build";
#elif defined(__clang__)
  return __builtin_cpu_supports("avx512bw") ? "x86-64-v4" : __builtin_cpu_supports("avx2") ? "x86-64-v3" : "x86-64";
#else
  return __builtin_cpu_supports("x86-64-v4") ? "x86-64-v4" : __builtin_cpu_supports("x86-64-v3") ? "x86-64-v3" : "x86-64";
#endif
}

}  // namespace flood_fill

void TXBitmap::FloodFill(std::int32_t x, std::int32_t y) {
  const TRect& c = ClipRect;
  FillChangedRect = {};
  if (x < c.Left || x >= c.Right || y < c.Top || y >= c.Bottom) return;
  FillChangedRect = flood_fill::Fill(*this, x, y);
}
