#pragma once
// The one user-interface font of the program. The entry and the window tests both set it through
// UseProgramFont, so the tests measure captions with the face the user sees.

#include <QFont>

// Liberation Sans, whose widths match the small sans-serif UI fonts the fixed layouts were drawn
// for; DejaVu Sans where it is not installed. Characters 11 pixels high on any screen.
QFont ProgramFont();

// Makes ProgramFont the font of every window and box; call once the application exists.
void UseProgramFont();
