// Ellipses.
#include "Unit3.h"

void TXBitmap::PenEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}

void TXBitmap::PenArc(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t) {}
