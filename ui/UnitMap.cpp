/*
 * Shows the whole map at one pixel per cell in a fixed, always-on-top window whose image is made
 * once at the largest map size and written in place through cached row pointers. Edits arrive as
 * PaintCell, PaintRun and PaintCells calls that only write pixels, then RepaintCells repaints that
 * rectangle, tells the listener and, with the relief on, reshades the cells and their neighbours.
 * A change in the size list sets the document's size and resets the raster, but while the editor
 * has a grid the list is put back to the map's size instead. Clicks and left drags on the image
 * scroll the editor, and while the pointer is over the image a frame marks the cells the editor
 * shows.
 */
#include "UnitMap.h"

#include "EditableList.h"
#include "Guard.h"
#include "LevelWords.h"
#include "Pictures.h"
#include "UnitEdit.h"
#include "WindowPlacement.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStatusBar>

#include <algorithm>
#include <cmath>

namespace {

// The window's inner size; the status bar takes its bottom 19 pixels, from y 312 to 330.
constexpr QSize ClientSize{286, 331};
constexpr QPoint WindowPosition{170, 603};
constexpr QPoint Label1Position{16, 16};
constexpr QRect ComboRect{120, 8, 97, 21};
constexpr QPoint ImagePosition{16, 48};
constexpr int StatusBarHeight = 19;
// Widths of the five status panels, laid edge to edge from x 0, so they end at 50, 100, 160, 210
// and 260, short of the 286-pixel bar.
constexpr int PanelWidths[TFormMap::PanelCount] = {50, 50, 60, 50, 50};
// Room between a panel's sunken edge and its text.
constexpr int PanelTextIndent = 2;
const QStringList SizeEntries{QStringLiteral("64x64"), QStringLiteral("128x128"), QStringLiteral("256x256")};

} // namespace

TFormMap::TFormMap(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, int storedSizeIndex, QWidget* parent)
  : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::WindowStaysOnTopHint),
    Doc(doc), State(state), Dialogs(dialogs)
{
  setWindowTitle(tr("Карта"));
  setWindowIcon(ProgramIcon());
  setFixedSize(ClientSize);
  PlaceClientArea(*this, WindowPosition);

  Label1 = new QLabel(tr("Размер карты :"), this);
  Label1->move(Label1Position);

  ComboBox1 = NewEditableList(this, SizeEntries);
  ComboBox1->setGeometry(ComboRect);
  ComboBox1->setCurrentIndex(0);
  OnUserChoice(ComboBox1, this, [this](int) { RunGuarded(Dialogs, this, [&] { ComboBox1Change(); }); });

  ImageMap = new TImageBox(this);
  ImageMap->move(ImagePosition);
  // Always MaxMapSize square whatever the map size, so a smaller map fills only the top-left
  // corner and the rest shows what the raster holds outside the map.
  ImageMap->SetImage(QImage(MaxMapSize, MaxMapSize, QImage::Format_RGB32));
  // Line(y) writes through these cached bits and this stride, so the image set just above must
  // stay ImageMap's image for the window's life.
  MapBits = ImageMap->Image.bits();
  MapStride = ImageMap->Image.bytesPerLine();
  ImageMap->OnMouseUp = [this](QMouseEvent* e) {
    RunGuarded(Dialogs, this, [&] {
      ImageMapMouseUp(int(std::floor(e->position().x())), int(std::floor(e->position().y())));
    });
  };
  // A drag with the left button scrolls the editor as it goes.
  ImageMap->OnMouseMove = [this](QMouseEvent* e) {
    // Each move with the left button held scrolls the editor again, so the editor follows the
    // drag; moves without it do nothing here.
    if (e->buttons().testFlag(Qt::LeftButton))
      RunGuarded(Dialogs, this, [&] {
        ImageMapMouseUp(int(std::floor(e->position().x())), int(std::floor(e->position().y())));
      });
  };
  // The relief lies over the map pixels as an overlay; its picture is as large as the image, but
  // only ShadeWholeMap gives it a non-empty area.
  ImageMap->Overlays.push_back(&ReliefPicture);
  ReliefPicture.Picture = QImage(MaxMapSize, MaxMapSize, QImage::Format_RGB32);
  ViewFrame = std::make_unique<TFrameOverlay>(*ImageMap);
  ImageMap->OnEnter = [this] {
    Hovered = true;
    EditorViewChanged();
  };
  ImageMap->OnLeave = [this] {
    Hovered = false;
    ViewFrame->Hide();
  };

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setSizeGripEnabled(false);
  StatusBar1->setGeometry(0, ClientSize.height() - StatusBarHeight, ClientSize.width(), StatusBarHeight);
  // Placed by hand, side by side from the left edge: addWidget would put gaps between them.
  int left = 0;
  for (int i = 0; i < PanelCount; ++i) {
    auto* panel = new QLabel(StatusBar1);
    panel->setGeometry(left, 0, PanelWidths[i], StatusBarHeight);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(PanelTextIndent);
    Panels[std::size_t(i)] = panel;
    left += PanelWidths[i];
  }
  // Panel 0 starts with the stLd word, replaced below unless the surface type is stNt; panel 2
  // carries a fixed caption.
  Panels[0]->setText(LevelWord(stLd));
  Panels[2]->setText(tr("Крутизна"));

  // FormCreate.
  SelectSizeEntry(storedSizeIndex);
  // Takes the size from the entry just selected and fills the raster before the window is first
  // shown.
  ResetOverview();
  if (State.SurfaceType != stNt)
    SetPanelText(0, LevelWord(State.SurfaceType));
  show();
}

void TFormMap::AttachEditor(TFormEdit& formEdit)
{
  FormEdit = &formEdit;
}

QString TFormMap::PanelText(int panel) const
{
  return Panels[std::size_t(panel)]->text();
}

void TFormMap::SetPanelText(int panel, const QString& text)
{
  Panels[std::size_t(panel)]->setText(text);
}

int TFormMap::ComboItemIndex() const
{
  return EntryOfText(ComboBox1);
}

void TFormMap::ComboBox1Change()
{
  // The size is chosen only while no grid shows a map; meanwhile the list shows that map's size.
  if (FormEdit && FormEdit->HasGrid()) {
    // The list goes back to the open map's size; the document and the raster are left as they are.
    SelectSizeEntry(Doc.MapSizeIndex);
    return;
  }
  ResetOverview();
}

void TFormMap::ImageMapMouseUp(int x, int y)
{
  if (!FormEdit)
    return;
  // The scroll bars clamp to their range; far-away positions must not overflow on the way.
  const int pitch = FormEdit->Pitch();
  // Multiplied in 64 bits, then clamped: with pitch 8, x = 10 gives 80, while x = 300000000 gives
  // 2400000000, clamped to INT_MAX, which the scroll bar then brings down to its maximum.
  const auto scaled = [pitch](int v) { return int(std::clamp<long long>(1LL * v * pitch, INT_MIN, INT_MAX)); };
  FormEdit->horizontalScrollBar()->setValue(scaled(x));
  FormEdit->verticalScrollBar()->setValue(scaled(y));
}

void TFormMap::SelectSizeEntry(int index)
{
  // An out-of-range index selects no entry (-1) rather than reaching the list as it is.
  ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
}

void TFormMap::ResetOverview()
{
  Doc.SetMapSizeIndex(ComboItemIndex());
  // The face colour is passed for the part of the raster outside the map.
  Doc.ResetColorRaster(State.CurrentColor, FaceColor());
  ShowRaster();
}

void TFormMap::ChooseSizeForResize(int index)
{
  SelectSizeEntry(index);
  Doc.SetMapSizeIndex(ComboItemIndex());
}

TColor TFormMap::FaceColor() const
{
  return ColorOfRgb(palette().color(QPalette::Button).rgb());
}

void TFormMap::ShowRaster()
{
  for (int y = 0; y < MaxMapSize; ++y)
    PixelsOfColors(Doc.ColorRaster.data() + std::size_t(y) * MaxMapSize, MaxMapSize, reinterpret_cast<TPixel*>(Line(y)));
  ImageMap->update();
  if (ReliefOn)
    ShadeWholeMap();
  if (Listener)
    Listener->MapReplaced();
}

void TFormMap::PaintRun(int y, int firstX, int lastX, TColor color)
{
  // Inclusive of lastX: firstX 3 and lastX 5 fill three pixels, hence the end at lastX + 1;
  // nothing is repainted until RepaintCells.
  std::fill(Line(y) + firstX, Line(y) + lastX + 1, RgbOfColor(color));
}

void TFormMap::PaintCells(int y, int firstX, int lastX, const TColor* colors)
{
  PixelsOfColors(colors, lastX - firstX + 1, reinterpret_cast<TPixel*>(Line(y) + firstX));
}

TCellRect TFormMap::RepaintCells(const TCellRect& cells)
{
  // At one pixel per cell the cell rectangle is the widget rectangle to update.
  ImageMap->update(cells.Left, cells.Top, cells.Width(), cells.Height());
  if (Listener)
    Listener->CellsChanged(cells);
  if (!ReliefOn)
    return cells;
  // Shading can spread past the edited cells, so the rectangle returned may be larger than the one
  // passed.
  const TCellRect shaded = Shading.ShadeChanged(Doc, cells);
  ShowShades(shaded);
  return shaded;
}

void TFormMap::ShowShades(const TCellRect& cells)
{
  if (cells.Empty())
    return;
  for (int y = cells.Top; y <= cells.Bottom; ++y) {
    auto* line = reinterpret_cast<QRgb*>(ReliefPicture.Picture.scanLine(y));
    const TColor* colors = Shading.Row(y);
    for (int x = cells.Left; x <= cells.Right; ++x)
      line[x] = RgbOfColor(colors[x]);
  }
  ImageMap->update(cells.Left, cells.Top, cells.Width(), cells.Height());
}

void TFormMap::ShowRelief(bool shown)
{
  ReliefOn = shown;
  // Emptied on every call; only ShadeWholeMap sets it back to the map's square, when the relief is
  // turned on.
  ReliefPicture.Area = QRect();
  if (shown)
    ShadeWholeMap();
  ImageMap->update();
}

void TFormMap::ShadeWholeMap()
{
  Shading.ShadeAll(Doc);
  ReliefPicture.Area = QRect(0, 0, Doc.MapSize, Doc.MapSize);
  TCellRect all;
  // Runs on the top and bottom rows across every column span the whole map: rows 0 and 63, columns
  // 0 to 63, for a 64-cell map.
  all.AddRun(0, 0, Doc.MapSize - 1);
  all.AddRun(Doc.MapSize - 1, 0, Doc.MapSize - 1);
  ShowShades(all);
}

void TFormMap::EditorViewChanged()
{
  if (!Hovered || !FormEdit)
    return;
  // Empty when the editor has no grid, and then the frame is hidden.
  const QRect cells = FormEdit->VisibleCells();
  if (cells.isEmpty())
    ViewFrame->Hide();
  else
    ViewFrame->Show(cells, TFrameStyle::View);
}

void TFormMap::closeEvent(QCloseEvent* event)
{
  event->ignore();
}
