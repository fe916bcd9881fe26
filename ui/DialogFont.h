#pragma once
// The small font of the wizard and About dialogs: their fixed layouts are sized for characters
// 11 pixels high.

#include <QFont>
#include <QWidget>

constexpr int DialogFontPixelSize = 11;

inline void UseDialogFont(QWidget& dialog)
{
  QFont font = dialog.font();
  font.setPixelSize(DialogFontPixelSize);
  dialog.setFont(font);
}
