// Fill patterns.
#include "Unit3.h"

// Keeps n as given, anywhere from 0 to 255; repeating the current number changes nothing.
void TXBitmap::SetFillPattern(std::uint8_t n) {
  if (n == FillPattern) return;
  FillPattern = n;
}
