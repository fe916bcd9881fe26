#pragma once
// Where a new window of a given size covers the least of the windows already on the screen.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The top-left corner, within screen, for a window of size that overlaps the least area of others;
// among equals the one nearest the screen's top-right corner.
QPoint LeastCoveringSpot(QSize size, const QRect& screen, const QList<QRect>& others);
