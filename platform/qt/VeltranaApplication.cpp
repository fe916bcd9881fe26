#include "VeltranaApplication.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "Guard.h"

#include <exception>

TVeltranaApplication::TVeltranaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TVeltranaApplication::notify(QObject* receiver, QEvent* event)
{
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    message = ShownMessage(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  ShowErrorBox(activeWindow(), ApplicationTitleFromPath(applicationFilePath()), message);
  return false;
}
