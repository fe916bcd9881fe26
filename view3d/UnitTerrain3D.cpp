/*
 * Shows the 3D terrain window on demand. The first successful open creates the GL view in a
 * margin-free layout and places the window beside the attached windows; a later open rebuilds the
 * view's data if map changes arrived while it was hidden. OpenGL availability is probed once and
 * any reason is kept in Missing. A context or shader failure seen after showing also fills Missing
 * and hides the window, so every later open fails at once. Map notices reach the view only while
 * it is visible and otherwise set Stale. Key presses save a PNG of the frame, reset the camera, or
 * scale the heights.
 */
#include "UnitTerrain3D.h"

#include "AtomicFile.h"
#include "FileErrors.h"
#include "FileMessages.h"
#include "Guard.h"
#include "OpenGLCheck.h"
#include "PngWriter.h"
#include "TerrainView.h"
#include "WindowSpot.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMargins>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

constexpr QSize StartSize{640, 480};
const char* const UnavailableText = QT_TRANSLATE_NOOP("TFormTerrain3D", "3D-вид недоступен: %1");
const char* const PictureFilter = QT_TRANSLATE_NOOP("TFormTerrain3D", "Графический формат PNG (*.png)");
const QString PictureExtension = QStringLiteral("PNG");
constexpr float ScalePerKey = 1.25f;

} // namespace

TFormTerrain3D::TFormTerrain3D(const TMapDocument& doc, TDialogs& dialogs, QWidget* parent)
  : QWidget(parent, Qt::Window), Doc(doc), Dialogs(dialogs)
{
  setWindowTitle(tr("Рельеф 3D"));
  resize(StartSize);
}

void TFormTerrain3D::Toggle(QWidget* asker)
{
  if (isVisible()) {
    hide();
    return;
  }
  if (!Open())
    Dialogs.ShowError(asker, Unavailable());
}

void TFormTerrain3D::ProbeOpenGL()
{
  // Probed makes the check run once, so the reason found is kept for the rest of the run.
  if (Probed)
    return;
  Probed = true;
  Missing = OpenGLUnavailableReason();
}

QString TFormTerrain3D::Unavailable() const
{
  // An empty Missing gives an empty string, so callers can tell "not known to fail" from a reason.
  return Missing.isEmpty() ? QString() : tr(UnavailableText).arg(Missing);
}

bool TFormTerrain3D::Open()
{
  ProbeOpenGL();
  // A failure found earlier, by the probe or by an earlier open, stops here before any widget is
  // made.
  if (!Missing.isEmpty())
    return false;
  // The view is made only once; the layout places it inside this window.
  if (!GLView) {
    GLView = new TTerrainView(Doc);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GLView);
  }
  // Placement happens once, before the first show, so later moves made by the user are not undone.
  if (!Placed)
    PlaceBesideOthers();
  // Changes made while hidden were not replayed; a full MapReplaced rebuild covers all of them at
  // once.
  if (Stale)
    GLView->MapReplaced();
  Stale = false;
  show();
  raise();
  activateWindow();
  // The context is made as the view is first shown; a refused one or refused shaders show here.
  if (!GLView->isValid() || !GLView->Failure().isEmpty()) {
    // Storing the reason makes every later Open fail at the check above without showing the window
    // again.
    Missing = GLView->isValid() ? GLView->Failure() : tr("контекст OpenGL для окна не создан");
    hide();
    return false;
  }
  return true;
}

void TFormTerrain3D::PlaceBesideOthers()
{
  Placed = true;
  const QScreen* screen = this->screen();
  if (!screen)
    return;
  QList<QRect> others;
  // The frame a window manager puts around this window, as it put one around the others: the
  // whole frame must lie within the screen, or the title bar may be out of reach.
  QMargins frame;
  // Hidden windows neither count as obstacles nor give the frame size; the frame comes from the
  // first visible window whose frame differs from its client rectangle.
  for (const QWidget* w : Others)
    if (w->isVisible()) {
      others.append(w->frameGeometry());
      const QRect outer = w->frameGeometry();
      const QRect client = w->geometry();
      // For example, outer (0,0)-(809,629) with client (5,25)-(804,624) gives margins 5, 25, 5, 5.
      if (frame.isNull() && outer != client)
        frame = QMargins(client.left() - outer.left(), client.top() - outer.top(), outer.right() - client.right(),
                         outer.bottom() - client.bottom());
    }
  const QRect area = screen->availableGeometry();
  const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
  // The client shrinks so that client plus frame fits the area; an area 600 tall with a frame 30
  // tall caps the height at 570.
  resize(StartSize.boundedTo(area.size() - framing));
  // The spot is sought for the framed size, since the others are framed rectangles too.
  const QPoint spot = LeastCoveringSpot(size() + framing, area, others);
  // The client area, inside the frame at the spot.
  setGeometry(QRect(spot + QPoint(frame.left(), frame.top()), size()));
}

void TFormTerrain3D::CellsChanged(const TCellRect& cells)
{
  if (GLView && isVisible())
    GLView->CellsChanged(cells);
  else
    Stale = true;
}

void TFormTerrain3D::MapReplaced()
{
  if (GLView && isVisible())
    GLView->MapReplaced();
  else
    Stale = true;
}

void TFormTerrain3D::SaveFrame()
{
  if (!GLView)
    return;
  const auto name = Dialogs.SaveFileName(this, tr(PictureFilter), PictureExtension);
  if (!name)
    return;
  // RGB32 first: the picture is opaque whatever alpha the framebuffer holds.
  const QImage image =
    GLView->grabFramebuffer().convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_RGBA8888);
  TPngWriter writer;
  const std::string& bytes =
    writer.EncodeRows(std::uint32_t(image.width()), std::uint32_t(image.height()),
                      [&](std::uint32_t y, std::uint8_t* row) {
                        std::memcpy(row, image.constScanLine(int(y)), std::size_t(image.width()) * 4);
                      });
  // encodeName gives the path in the file system's encoding.
  const std::string path = QFile::encodeName(*name).toStdString();
  const TReplaceResult result = ReplaceFile(path, bytes);
  // A nonzero error with Landed set throws a folder-sync error; any other nonzero error throws a
  // create error. Both leave this method.
  if (result.Error != 0 && result.Landed)
    throw EFolderSyncError(FolderSyncErrorText(path, result.Error));
  if (result.Error != 0)
    throw EFCreateError(CreateErrorText(path, result.Error));
}

void TFormTerrain3D::StepVerticalScale(int steps)
{
  // Each step multiplies by 1.25, so two PageUp presses give 1.5625 times the height and one
  // PageDown divides by 1.25. Callers reach this only while GLView exists.
  GLView->SetVerticalScale(GLView->VerticalScale() * std::pow(ScalePerKey, float(steps)));
}

void TFormTerrain3D::keyPressEvent(QKeyEvent* event)
{
  // The keypad flag is dropped so that keypad Home, PageUp and PageDown match too.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  // With no view yet, no key is taken and all go to the base class.
  bool taken = GLView != nullptr;
  RunGuarded(Dialogs, this, [&] {
    if (!taken)
      return;
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && event->key() == Qt::Key_S)
      SaveFrame();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_Home)
      GLView->ResetCamera();
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_PageUp)
      StepVerticalScale(1);
    else if (mods == Qt::NoModifier && event->key() == Qt::Key_PageDown)
      StepVerticalScale(-1);
    else
      taken = false;
  });
  // Keys not handled here go to QWidget's default handling.
  if (!taken)
    QWidget::keyPressEvent(event);
}
