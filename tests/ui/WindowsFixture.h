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
#include <span>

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

// Shows and activates the window, the focus on no widget in it: the tool window would give it to
// its level field, which takes the keys as text.
void Activate(QWidget* window);
// The key as the user types it into the window, to whatever has the focus there.
void Type(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {});

// What a part r of widget shows in its window's buffer once pending paints are done, and what a
// fresh paint of it gives: the two differ where a change repainted too little.
QImage OnScreen(QWidget& widget, const QRect& r);
QImage PaintedAfresh(QWidget& widget, const QRect& r);

// Moves the pointer over widget by each step in turn from cell, at `within` a cell of the pitch,
// and after each move compares what the window's buffer shows of the part `shown` with a fresh
// paint of it: a move that repaints too little leaves a trail.
void WalkWithoutTrail(TMouse& mouse, QWidget& widget, const QRect& shown, QPoint cell, int pitch, QPoint within,
                      std::span<const QPoint> steps, Qt::KeyboardModifiers mods = {});

// Colour of a grid or overview pixel as a raster colour.
TColor PixelColor(const QImage& image, int x, int y);

// The type whose tool button is down; fails the test unless exactly one is.
TSurfaceType DownButton(const TForm1& f);
// The colour the tool window's swatch shows.
TColor SwatchColor(const TForm1& f);
