#pragma once
// What the wizard and About dialogs share: their fixed frame, the sunken bevel and the stretched
// program picture.

#include <QRect>
#include <QSize>
#include <QString>

class QDialog;
class QFrame;
class QLabel;
class QWidget;

// Object name, caption, program icon and a fixed client size.
void SetUpFixedDialog(QDialog& dialog, const char* objectName, const QString& caption, QSize clientSize);

// A sunken frame named "Bevel1".
QFrame* NewBevel(QWidget* parent, QRect rect);

// The program's picture stretched to the box, named "ProgramIcon".
QLabel* NewProgramPicture(QWidget* parent, QRect rect);
