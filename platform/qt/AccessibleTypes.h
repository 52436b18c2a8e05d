#pragma once
// What a control or one of its parts is, in the words a screen reader
// announces: a picture, a named group of buttons, one of a group's radio
// buttons (checked while it is down), a plain button that can be pressed.
enum class TAccessibleRole { arGraphic, arGroup, arRadioButton, arButton };
