// The editor window's commands on blocks of cells and on the whole map: selection, copy, cut and
// paste with the floating block, flips, turns, shifts, resizes and the mirror, and the outlines
// drawn over the grid for them.

#include "UnitEdit.h"

#include "BlockImage.h"
#include "FileErrors.h"
#include "Unit1.h"
#include "UnitMap.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace {

const QString ResizeQuestion = QStringLiteral("Часть карты будет потеряна. Продолжить?");
const QString BlockMimeType = QStringLiteral("image/png");
// The two tones of the selection's outline, and the paste preview's cells over the grid.
constexpr QColor OutlineLight{255, 255, 255};
constexpr QColor OutlineDark{0, 0, 0};
constexpr int PreviewAlpha = 160;
constexpr QColor MirrorAxisColor{255, 0, 255};
constexpr int DashLength = 4;
constexpr const char* NotPngReason = "на нём изображение не в формате PNG";

TCellRect RectOf(TCell a, TCell b, int mapSize)
{
  const int last = std::max(mapSize - 1, 0);
  return TCellRect{std::clamp(std::min(a.X, b.X), 0, last), std::clamp(std::min(a.Y, b.Y), 0, last),
                   std::clamp(std::max(a.X, b.X), 0, last), std::clamp(std::max(a.Y, b.Y), 0, last)};
}

bool Contains(const TCellRect& r, TCell c)
{
  return c.X >= r.Left && c.X <= r.Right && c.Y >= r.Top && c.Y <= r.Bottom;
}

TCellRect BlockRect(const TCellBlock& block, TCell at)
{
  return TCellRect{at.X, at.Y, at.X + block.Width - 1, at.Y + block.Height - 1};
}

QRect PixelRect(const TCellRect& cells)
{
  return QRect(cells.Left * CellPitch, cells.Top * CellPitch, cells.Width() * CellPitch, cells.Height() * CellPitch);
}

} // namespace

void TFormEdit::TransformMap(TBlockTransform transform)
{
  if (!CanUseHistory() || !HasGrid())
    return;
  GridPixels();
  RepaintCells(Editor.ReplaceMap(Transformed(MapBlock(Doc), transform)));
}

void TFormEdit::ShiftMap(int dx, int dy)
{
  if (!CanUseHistory() || !HasGrid())
    return;
  GridPixels();
  RepaintCells(Editor.ReplaceMap(Shifted(MapBlock(Doc), dx, dy)));
}

void TFormEdit::ResizeMap(int sizeIndex)
{
  if (!CanUseHistory() || !HasGrid() || MapSizeForIndex(sizeIndex) == Doc.MapSize)
    return;
  if (MapSizeForIndex(sizeIndex) < Doc.MapSize && !Dialogs.Confirm(this, ResizeQuestion))
    return;
  GridPixels();
  RepaintCells(Editor.Resize(sizeIndex, PencilPaint(State, false), FormMap.FaceColor()));
}

void TFormEdit::CycleMirror()
{
  Mirror = NextMirror(Mirror);
  GridView->update();
}

void TFormEdit::DeleteSelection()
{
  if (!Selection || !CanUseHistory())
    return;
  GridPixels();
  RepaintCells(Editor.FillRect(*Selection, PencilPaint(State, true)));
}

void TFormEdit::CopySelection()
{
  if (!Selection)
    return;
  const TCellBlock block = CopyBlock(Doc, *Selection);
  if (block.Empty())
    return;
  auto* data = new QMimeData;
  const std::string png = EncodeBlockPng(block);
  data->setData(BlockMimeType, QByteArray(png.data(), qsizetype(png.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}

void TFormEdit::CutSelection()
{
  CopySelection();
  DeleteSelection();
}

void TFormEdit::PasteBlock()
{
  if (!HasGrid() || !CanUseHistory())
    return;
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || !(data->hasFormat(BlockMimeType) || data->hasImage()))
    return;
  // Any image but a block in the map's own encoding is refused, with the reason.
  if (!data->hasFormat(BlockMimeType))
    throw EInOutError(std::string(NotABlockMessage) + ": " + NotPngReason);
  const QByteArray png = data->data(BlockMimeType);
  ShowFloating(DecodeBlockPng(std::string_view(png.constData(), std::size_t(png.size()))));
}

void TFormEdit::TurnFloating(TBlockTransform transform)
{
  if (!Floating)
    return;
  ShowFloating(Transformed(*Floating, transform));
}

bool TFormEdit::DropFloatingOrSelection()
{
  if (Floating) {
    RepaintOverlay(BlockRect(*Floating, FloatingAt));
    Floating.reset();
    return true;
  }
  if (Selection) {
    RepaintOverlay(*Selection);
    Selection.reset();
    return true;
  }
  return false;
}

void TFormEdit::LeaveSelectMode()
{
  SelectAnchor.reset();
  if (Selection)
    RepaintOverlay(*Selection);
  Selection.reset();
}

void TFormEdit::SelectPress(TCell cell)
{
  SelectAnchor = cell;
  SelectDragged = false;
  // A click outside the selection drops it; a drag draws the next one.
  if (Selection && !Contains(*Selection, cell)) {
    RepaintOverlay(*Selection);
    Selection.reset();
  }
}

void TFormEdit::SelectMove(TCell cell)
{
  if (!SelectDragged && cell == *SelectAnchor)
    return;
  SelectDragged = true;
  if (Selection)
    RepaintOverlay(*Selection);
  Selection = RectOf(*SelectAnchor, cell, Doc.MapSize);
  RepaintOverlay(*Selection);
}

void TFormEdit::MoveFloating(TCell cell)
{
  // The block is held by its middle; only the rectangles it leaves and enters are repainted.
  const TCell at{cell.X - Floating->Width / 2, cell.Y - Floating->Height / 2};
  if (at == FloatingAt)
    return;
  RepaintOverlay(BlockRect(*Floating, FloatingAt));
  FloatingAt = at;
  RepaintOverlay(BlockRect(*Floating, FloatingAt));
}

void TFormEdit::ShowFloating(TCellBlock block)
{
  if (Floating)
    RepaintOverlay(BlockRect(*Floating, FloatingAt));
  Floating = std::move(block);
  FloatingAt = TCell{PointerAt.X - Floating->Width / 2, PointerAt.Y - Floating->Height / 2};
  // Made once, so a move only draws it: each cell's inner square, translucent.
  FloatingPicture = QImage(Floating->Width * CellPitch, Floating->Height * CellPitch, QImage::Format_ARGB32_Premultiplied);
  FloatingPicture.fill(Qt::transparent);
  QPainter painter(&FloatingPicture);
  for (int y = 0; y < Floating->Height; ++y)
    for (int x = 0; x < Floating->Width; ++x) {
      QColor color = QColor::fromRgb(RgbOfColor(Floating->Colors[Floating->Index(x, y)]));
      color.setAlpha(PreviewAlpha);
      painter.fillRect(x * CellPitch + 1, y * CellPitch + 1, CellPitch - 1, CellPitch - 1, color);
    }
  RepaintOverlay(BlockRect(*Floating, FloatingAt));
}

void TFormEdit::PlaceFloating()
{
  const TCellBlock block = std::move(*Floating);
  Floating.reset();
  RepaintOverlay(BlockRect(block, FloatingAt));
  GridPixels();
  RepaintCells(Editor.PlaceBlock(block, FloatingAt));
}

void TFormEdit::RepaintOverlay(const TCellRect& cells)
{
  if (!cells.Empty())
    GridView->update(PixelRect(cells).adjusted(-1, -1, 1, 1));
}

void TFormEdit::PaintOverlays(QPainter& painter) const
{
  const int side = Doc.MapSize * CellPitch;
  if (Floating)
    painter.drawImage(FloatingAt.X * CellPitch, FloatingAt.Y * CellPitch, FloatingPicture);
  const auto outline = [&](const TCellRect& cells) {
    const QRect r = PixelRect(cells).adjusted(0, 0, -1, -1);
    painter.setPen(QPen(OutlineLight, 1));
    painter.drawRect(r);
    QPen dashes(OutlineDark, 1, Qt::CustomDashLine);
    dashes.setDashPattern({qreal(DashLength), qreal(DashLength)});
    painter.setPen(dashes);
    painter.drawRect(r);
  };
  if (Selection)
    outline(*Selection);
  if (Floating)
    outline(BlockRect(*Floating, FloatingAt));
  painter.setPen(QPen(MirrorAxisColor, 1));
  // The axes lie between the two middle columns or rows, on their shared grid line.
  const int middle = side / 2;
  if (Mirror == TMirror::LeftRight || Mirror == TMirror::Both)
    painter.drawLine(middle, 0, middle, side - 1);
  if (Mirror == TMirror::TopBottom || Mirror == TMirror::Both)
    painter.drawLine(0, middle, side - 1, middle);
}
