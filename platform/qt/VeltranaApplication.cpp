#include "VeltranaApplication.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"

#include <exception>

TVeltranaApplication::TVeltranaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVeltranaApplication::notify(QObject* receiver, QEvent* event)
{
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = QString::fromUtf8(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  ShowErrorBox(activeWindow(), ApplicationTitleFromPath(applicationFilePath()), message);
  return false;
}
