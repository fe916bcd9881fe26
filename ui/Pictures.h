#pragma once
// The program's pictures, embedded as resources: legend, tool-button images, program picture and icon.

#include <QIcon>
#include <QImage>
#include <QPixmap>

constexpr int ToolImageCount = 4;

// The legend with its white background made transparent.
QImage LegendImage();
// Tool-button image 0..3 (Nt, Wt, ld, Mn) with its word in the program's language; hot is the
// image shown under the pointer.
QPixmap ToolButtonImage(int index, bool hot);
// The word on tool-button image 0..3 in the program's language, the button's name for a screen reader.
QString ToolWord(int index);
QPixmap ProgramPicture();
QIcon ProgramIcon();
