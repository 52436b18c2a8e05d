#pragma once
// Qt's mouse events in the terms the controls and paint boxes speak.
#include <optional>

#include <QMouseEvent>
#include <QPoint>

#include "InputTypes.h"

// Left, right, middle or, for any further button, mbExtra; nothing for no button.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton button);

// Keys and buttons held during the event.
TShiftState ShiftOf(const QMouseEvent& event);

// The device pixel the pointer lies in. Outside the widget (while it holds the
// pointer) coordinates keep their sign; fractions go toward negative infinity
// so that pixel -1 stays -1.
QPoint PointerPixel(const QMouseEvent& event);
