#pragma once
// TFont as the toolkit's font: sizes in device pixels, Arial where it is
// installed, else its metric twin Liberation Sans.
#include <QFont>

#include "TCanvas.h"

QFont ToQFont(const TFont& font);
