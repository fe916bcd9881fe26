#include "Guard.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

#include <exception>

namespace {

void EndGrab(const std::function<void()>& endDrag)
{
  if (QWidget* grabber = QWidget::mouseGrabber())
    grabber->releaseMouse();
  if (endDrag)
    endDrag();
}

} // namespace

QString ShownMessage(const char* message)
{
  return QCoreApplication::translate("Messages", message);
}

bool RunGuarded(TDialogs& dialogs, QWidget* window, const std::function<void()>& command,
                const std::function<void()>& endDrag)
{
  QString message;
  try {
    command();
    return true;
  } catch (const std::exception& e) {
    message = ShownMessage(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown error");
  }
  // The box runs its own loop; the drag must be over before it swallows the release.
  EndGrab(endDrag);
  try {
    dialogs.ShowError(window, message);
  } catch (...) {
    // Nothing sensible is left to report to.
  }
  return false;
}
