#pragma once
// Our values in the toolkit's terms: colours, fonts and text colours, pointer
// shapes, the window frame. Every class of the layer converts through here.
#include <cstdint>

#include <QColor>
#include <QFont>
#include <QRect>
#include <QWidget>

#include "Graphics.h"

// A standard window frame: 8 pixels on each side and a 31-pixel caption bar.
inline constexpr int FrameSide = 8;
inline constexpr int FrameCaption = 31;

// 0x00BBGGRR to the image's 0xFFRRGGBB and back.
std::uint32_t ColorToRgb(TColor c);
TColor RgbToColor(std::uint32_t rgb);
QColor ToQColor(TColor c);

// Sizes in device pixels; the named family where it is installed, else Arial's
// metric twin Liberation Sans.
QFont ToQFont(const TFont& font);

// The widget's font, with its text (as a window's or a button's) in the
// font's colour.
void SetWidgetFont(QWidget& widget, const TFont& font);

// The background colour the widget shows; the default palette's without one.
TColor WindowColorOf(const QWidget* widget);

void SetWidgetCursor(QWidget& widget, TCursor cursor);

// Right and Bottom exclusive, as the toolkit's rectangle of the same pixels.
inline QRect QRectOf(const TRect& r) { return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top}; }
