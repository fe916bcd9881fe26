#include "VeltranaApplication.h"

#include "ApplicationTitle.h"
#include "Dialogs.h"
#include "Guard.h"

#include <QThreadPool>

#include <exception>

TVeltranaApplication::TVeltranaApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  // The raster engine splits every fill of about a hundred spans (a scroll bar's one-pixel line
  // is one) among the global pool's threads and waits for them all. The program's fills are
  // small, and waking one thread instead of a dozen takes about a third off a scroll bar's
  // repaint; nothing of the program's own runs on this pool.
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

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
