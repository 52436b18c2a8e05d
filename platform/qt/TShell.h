#pragma once
// The desktop shell's "open" action on a web address: the default browser shows
// it in a normal window. Replaceable so that tests open nothing.
#include <functional>
#include <string>

using TShellOpenHandler = std::function<void(const std::string& address)>;

// Asks the desktop to open address; whether it could is not reported.
void ShellOpen(const std::string& address);

// Replaces the desktop's action; an empty handler puts it back. Returns the previous one.
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler);
