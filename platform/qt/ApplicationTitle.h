#pragma once
// The title of the program's error boxes and the text they show, both derived the way the
// platform's default error report derives them.

#include <QString>

// The program file's name without its folder and from its first full stop on, every letter after
// the first in lower case: "/opt/x/VELTRANA.bin" gives "Veltrana".
QString ApplicationTitleFromPath(const QString& programPath);

// The message as the error box shows it: a full stop is added when the last character's code is
// above that of the full stop.
QString ErrorBoxText(const QString& message);
