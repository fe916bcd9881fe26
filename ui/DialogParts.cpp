/*
 * Sets up the fixed dialogs' frame in one call and builds two children they share, a sunken bevel
 * and the stretched program picture, each placed at a given rectangle with a fixed object name.
 */
#include "DialogParts.h"

#include "Pictures.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>

void SetUpFixedDialog(QDialog& dialog, const char* objectName, const QString& caption, QSize clientSize)
{
  dialog.setObjectName(objectName);
  dialog.setWindowTitle(caption);
  dialog.setWindowIcon(ProgramIcon());
  // Minimum and maximum both become clientSize, so the dialog cannot be resized.
  dialog.setFixedSize(clientSize);
}

QFrame* NewBevel(QWidget* parent, QRect rect)
{
  auto* bevel = new QFrame(parent);
  bevel->setObjectName("Bevel1");
  bevel->setGeometry(rect);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  return bevel;
}

QLabel* NewProgramPicture(QWidget* parent, QRect rect)
{
  auto* picture = new QLabel(parent);
  picture->setObjectName("ProgramIcon");
  picture->setGeometry(rect);
  // The pixmap stretches to the label's rectangle, ignoring its own proportions.
  picture->setScaledContents(true);
  picture->setPixmap(ProgramPicture());
  return picture;
}
