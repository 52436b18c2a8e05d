// Rounded rectangles.
#include "Unit3.h"

void TXBitmap::PenRoundRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::uint8_t) {}
