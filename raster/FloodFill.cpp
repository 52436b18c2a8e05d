// Flood fill.
#include "Unit3.h"

void TXBitmap::FloodFill(std::int32_t, std::int32_t) {}
