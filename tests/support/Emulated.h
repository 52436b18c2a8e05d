#pragma once
// Whether this run is under an emulator (scripts/test-cross and the fill's
// emulated builds set TINTWELL_EMULATED), where everything is some ten times
// slower. Tests that repeat one check over very many cases take fewer of them
// there, chosen the same way; what each case checks stays the same.
#include <cstdlib>

inline bool UnderEmulation() { return std::getenv("TINTWELL_EMULATED") != nullptr; }
