#include "WindowsFixture.h"

#include "Settings.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <qtestmouse.h>

TWindows::TWindows(const QByteArray& settingsText)
{
  ProgramDir = Dir.path() + QLatin1Char('/');
  if (!settingsText.isNull()) {
    QFile file(PathOf(QStringLiteral("Veltrana.ini")));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settingsText);
  }
  Form1 = std::make_unique<TForm1>(Doc, State, Dialogs, ProgramDir);
  FormMap = std::make_unique<TFormMap>(Doc, State, Dialogs, Form1->StoredSizeIndex);
  FormEdit = std::make_unique<TFormEdit>(Doc, State, Dialogs, *Form1, *FormMap);
  Form1->AttachWindows(*FormMap, *FormEdit);
  FormMap->AttachEditor(*FormEdit);
  // The start prompt belongs to the wizard's own tests.
  Form1->FirstActivation = false;
}

QByteArray TWindows::SettingsText() const
{
  QFile file(PathOf(QStringLiteral("Veltrana.ini")));
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return file.readAll();
}

void TWindows::NewMap(int sizeIndex)
{
  FormMap->ComboBox1->setCurrentIndex(sizeIndex);
  Form1->N2->trigger();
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
  static int timestamp = 0;
  // Far apart in time, so no two presses make a double click.
  timestamp += 10000;
  QWindow* window = Target->window()->windowHandle();
  const QPoint local = Target->mapTo(Target->window(), at);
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

TColor PixelColor(const QImage& image, int x, int y)
{
  return ColorOfRgb(image.pixel(x, y));
}
