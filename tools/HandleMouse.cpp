#include "Unit2.h"

std::uint8_t toolNr = 5;
std::uint8_t penSize = 1;
std::uint8_t patternNr = 0;
TColor drawColor = 0;

void SetToolHost(TToolHost*) {}
void HandleMouse(std::uint8_t, std::int16_t, std::int16_t) {}
