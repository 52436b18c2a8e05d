#pragma once
// The desktop shell's "open" action on a web address: the default browser shows
// it in a normal window. Replaceable so that tests open nothing.
#include <functional>
#include <string>

// Opens address; false when no program could be started to open it.
using TShellOpenHandler = std::function<bool(const std::string& address)>;

// Asks the desktop to open address. Where it cannot, the user is told so in
// the message box (ShowMessage) with the address, since the click would
// otherwise seem to do nothing. A browser that starts and then fails is not
// seen: it runs on its own.
void ShellOpen(const std::string& address);

// The message shown when address could not be opened.
std::string ShellOpenFailedText(const std::string& address);

// Replaces the desktop's action; an empty handler puts it back. Returns the previous one.
TShellOpenHandler SetShellOpenHandler(TShellOpenHandler handler);
