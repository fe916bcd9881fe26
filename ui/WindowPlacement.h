#pragma once
// Placing a top-level window by its client area, the inside without the frame a window manager
// draws, whether or not its native window exists yet.

#include <QPoint>

class QWidget;

// Puts the window's client area at topLeft on the screen; its frame, if any, goes around it.
void PlaceClientArea(QWidget& window, QPoint topLeft);
