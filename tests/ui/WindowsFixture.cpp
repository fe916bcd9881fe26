/*
 * Test fixture helpers: TWindows writes the settings file when given one, then starts the windows
 * with the first activation already spent. TMouse keeps the set of held buttons and feeds every
 * press, move and release through qt_handleMouseEvent into the target's top-level window, then
 * runs the event loop, so capture and modifiers take the platform route. The other helpers
 * activate windows, type keys, and compare what a window's buffer shows with a fresh paint to
 * catch repaints that left something out.
 */
#include "WindowsFixture.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <qtestmouse.h>

TWindows::TWindows(const QByteArray& settingsText)
{
  // A default argument is a null array; an empty but non-null one still writes the file.
  if (!settingsText.isNull())
    WriteSettingsFile(settingsText);
  Start(Dialogs);
  Form1->FirstActivation = false;
}

TMouse::~TMouse()
{
  // QTest remembers held buttons across tests.
  for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
    if (Held.testFlag(b))
      Release(b, QPoint(0, 0));
}

void TMouse::Send(QPoint at, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods)
{
  // Shared by every TMouse and never reset, so timestamps only grow across tests.
  static int timestamp = 0;
  // Far apart in time, so no two presses make a double click.
  timestamp += 10000;
  QWindow* window = Target->window()->windowHandle();
  // The event goes to the top-level window, so the point is given in that window's coordinates.
  const QPoint local = Target->mapTo(Target->window(), at);
  // Held is already updated here: a press includes its button, a release no longer does.
  qt_handleMouseEvent(window, local, window->mapToGlobal(local), Held, button, type, mods, timestamp);
  QCoreApplication::processEvents();
}

void TMouse::Press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods)
{
  Held |= button;
  Send(at, button, QEvent::MouseButtonPress, mods);
}

void TMouse::Move(QPoint at, Qt::KeyboardModifiers mods)
{
  Send(at, Qt::NoButton, QEvent::MouseMove, mods);
}

void TMouse::Release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods)
{
  Held &= ~Qt::MouseButtons(button);
  Send(at, button, QEvent::MouseButtonRelease, mods);
}

void Activate(QWidget* window)
{
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  if (QApplication::focusWidget())
    QApplication::focusWidget()->clearFocus();
}

void Type(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods)
{
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, key, mods);
}

QImage OnScreen(QWidget& widget, const QRect& r)
{
  QCoreApplication::processEvents();
  const QPoint at = widget.mapTo(widget.window(), r.topLeft());
  // Both grabs are converted to RGB32, so a comparison sees only pixel differences and not format
  // ones.
  return QGuiApplication::primaryScreen()
      ->grabWindow(widget.window()->winId(), at.x(), at.y(), r.width(), r.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage PaintedAfresh(QWidget& widget, const QRect& r)
{
  return widget.grab(r).toImage().convertToFormat(QImage::Format_RGB32);
}

void WalkWithoutTrail(TMouse& mouse, QWidget& widget, const QRect& shown, QPoint cell, int pitch, QPoint within,
                      std::span<const QPoint> steps, Qt::KeyboardModifiers mods)
{
  for (const QPoint& step : steps) {
    cell += step;
    mouse.Move(cell * pitch + within, mods);
    ASSERT_EQ(OnScreen(widget, shown), PaintedAfresh(widget, shown)) << "a trail after the move to " << cell.x() << ","
                                                                     << cell.y() << " at pitch " << pitch;
  }
}

TColor PixelColor(const QImage& image, int x, int y)
{
  return ColorOfRgb(image.pixel(x, y));
}

TSurfaceType DownButton(const TForm1& f)
{
  const std::pair<QToolButton*, TSurfaceType> buttons[] = {
    {f.ToolButtonNt, stNt}, {f.ToolButtonWt, stWt}, {f.ToolButtonld, stLd}, {f.ToolButtonMn, stMn}};
  // A count other than one fails the test; with none down the type returned is stNt.
  int down = 0;
  TSurfaceType type = stNt;
  for (const auto& [button, t] : buttons) {
    if (button->isChecked()) {
      ++down;
      type = t;
    }
  }
  EXPECT_EQ(down, 1) << "exactly one tool button is down";
  return type;
}

TColor SwatchColor(const TForm1& f)
{
  return PixelColor(f.ImageCurColor->Image, 20, 12);
}
