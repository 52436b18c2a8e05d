#pragma once
// Qt's key events in the terms the window speaks: a key code and the
// modifiers held. Letters come as their upper-case letter 'A'..'Z' whatever
// the modifiers, digits as '0'..'9' (the keypad's too), and Esc as vkEscape.
#include <cstdint>
#include <optional>

#include <QKeyEvent>

#include "InputTypes.h"

using TKeyCode = std::uint16_t;
inline constexpr TKeyCode vkEscape = 0x1B;

// The key, or none for a key the window does not know or one pressed with the
// system (Meta) key held, which belongs to the desktop.
std::optional<TKeyCode> KeyOf(const QKeyEvent& event);

// An arrow, Space or Enter (the keypad's too) pressed with no modifier but
// the keypad flag; none for any other key or with Shift, Ctrl, Alt or Meta held.
std::optional<TNavigationKey> NavigationKeyOf(const QKeyEvent& event);

// Shift, Alt and Ctrl held during the key event.
TShiftState ShiftOf(const QKeyEvent& event);
