#pragma once
// The words the controls and the window use for pointer and key input: which
// button, which keys and buttons are held, and the plain notification. The
// modifier keys are read from Qt in one place, for key and mouse events alike.
#include <functional>

#include <Qt>

// mbExtra is any further button, such as a side button.
enum class TMouseButton { mbLeft, mbRight, mbMiddle, mbExtra };

// Keys and buttons held during a key or mouse event.
enum TShiftFlag : unsigned {
  ssShift = 1u << 0,
  ssAlt = 1u << 1,
  ssCtrl = 1u << 2,
  ssLeft = 1u << 3,
  ssRight = 1u << 4,
  ssMiddle = 1u << 5,
};
using TShiftState = unsigned;

// The keys that move the keyboard focus among a control's parts, and the one
// that presses the focused part (Space or Enter).
enum class TNavigationKey { nkLeft, nkRight, nkUp, nkDown, nkPress };

class TGraphicControl;
using TNotifyEvent = std::function<void(TGraphicControl* sender)>;

// Shift, Alt and Ctrl among Qt's modifiers; the system (Meta) key and the
// keypad flag have no word here.
TShiftState ShiftOfModifiers(Qt::KeyboardModifiers keys);
