#pragma once
// One set of the program's windows over its own document, drawing state, answered dialogs and
// program folder, plus a mouse driver that goes the real input route (capture, Ctrl on moves).

#include "FakeDialogs.h"
#include "WindowSet.h"

#include <QEvent>
#include <QImage>
#include <QPoint>

#include <gtest/gtest.h>

#include <memory>

// The windows on dialogs the test answers; the wizard's start prompt is left to the wizard's tests.
class TWindows : public TDialogsOf<TFakeDialogs>, public TWindowSet {
public:
  // settingsText, when given, is written to Veltrana.ini before the windows are created.
  explicit TWindows(const QByteArray& settingsText = {});
};

// Presses, moves and releases delivered to a widget's window as the platform would deliver them.
class TMouse {
public:
  explicit TMouse(QWidget* target) : Target(target) {}
  ~TMouse();

  void Press(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods = {});
  void Move(QPoint at, Qt::KeyboardModifiers mods = {});
  void Release(Qt::MouseButton button, QPoint at, Qt::KeyboardModifiers mods = {});

private:
  QWidget* Target;
  Qt::MouseButtons Held;
  void Send(QPoint at, Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods);
};

class WindowsTest : public testing::Test {
protected:
  void SetUp() override { W = std::make_unique<TWindows>(); }
  std::unique_ptr<TWindows> W;
};

// What a part r of widget shows in its window's buffer once pending paints are done, and what a
// fresh paint of it gives: the two differ where a change repainted too little.
QImage OnScreen(QWidget& widget, const QRect& r);
QImage PaintedAfresh(QWidget& widget, const QRect& r);

// Colour of a grid or overview pixel as a raster colour.
TColor PixelColor(const QImage& image, int x, int y);

// The window shown, active and with no widget focused, so keys typed at it reach the commands.
void ActivateForKeys(QWidget* window);

// The type whose tool button is down; fails the test unless exactly one is.
TSurfaceType DownButton(const TForm1& f);
// The colour the tool window's swatch shows.
TColor SwatchColor(const TForm1& f);
