#pragma once
// The one guard at every entry from Qt into the program's code: an error ends the command, is
// reported, and the program runs on; no exception crosses a Qt frame.

#include "Dialogs.h"

#include <functional>

// A message of the program's own in the user's language: the plain libraries' messages are looked
// up whole among the translated "Messages"; any other text (a file name in it, a system's wording)
// is shown as it is.
QString ShownMessage(const char* message);

// Runs command; on an exception releases any mouse grab, calls endDrag when given, and shows
// the message through dialogs over window, the window whose event ran the command. Returns false
// when the command ended with an error.
bool RunGuarded(TDialogs& dialogs, QWidget* window, const std::function<void()>& command,
                const std::function<void()>& endDrag = {});
