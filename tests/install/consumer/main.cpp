// Draws a red line over a pale level-3 background and checks the pixels on and
// beside it, through nothing but the installed header and library.
#include <cstdint>
#include <cstdio>
#include <tintwell/Unit3.h>

namespace {
int Expect(const TXBitmap& b, int x, int y, std::uint32_t want) {
  const std::uint32_t got = b.ScanLine(y)[x];
  if (got == want) return 0;
  std::fprintf(stderr, "raster_consumer: pixel (%d, %d) is 0x%08X, expected 0x%08X\n", x, y, got, want);
  return 1;
}
}  // namespace

int main() {
  TXBitmap b;
  b.SetWidth(20);
  b.SetHeight(10);
  b.FillRect({0, 0, 20, 10}, 0xE3FFFF);
  b.SetPenColor(0x0000FF);
  b.SetPenLevel(0);
  b.SetPenWidth(1);
  b.PenLine(2, 5, 17, 5);

  int faults = Expect(b, 2, 5, 0x00FF0000) + Expect(b, 10, 5, 0x00FF0000) + Expect(b, 17, 5, 0x00FF0000) +
               Expect(b, 10, 4, 0x00FFFFE3) + Expect(b, 18, 5, 0x00FFFFE3);
  const TRect changed{0, 3, 19, 7};  // the end points' box widened by 1 / 2 + 2 on every side
  if (!(b.ChangedRect == changed)) {
    std::fprintf(stderr, "raster_consumer: ChangedRect is (%d, %d, %d, %d)\n", b.ChangedRect.Left,
                 b.ChangedRect.Top, b.ChangedRect.Right, b.ChangedRect.Bottom);
    ++faults;
  }
  if (faults == 0) std::puts("raster_consumer: the installed raster engine draws as expected");
  return faults == 0 ? 0 : 1;
}
