#pragma once
// The modal message with a single OK button. Tests put their own handler in
// place so that no test ever waits on a dialog.
#include <functional>
#include <string>

using TMessageHandler = std::function<void(const std::string& text)>;

// Shows text and returns once the user has pressed OK (or the handler returned).
// The box takes the main window's font and colours, and is wide enough for its
// title ("Tintwell") to show whole in a title bar with its buttons.
void ShowMessage(const std::string& text);

// Replaces the dialog; an empty handler puts the dialog back. Returns the previous one.
TMessageHandler SetMessageHandler(TMessageHandler handler);
