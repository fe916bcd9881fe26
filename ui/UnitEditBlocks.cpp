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
#include <QCoreApplication>
#include <QMimeData>

#include <algorithm>
#include <optional>

namespace {

const char* const ResizeQuestion = QT_TRANSLATE_NOOP("TFormEdit", "Часть карты будет потеряна. Продолжить?");
const QString BlockMimeType = QStringLiteral("image/png");
// The paste preview's cells over the grid.
constexpr int PreviewAlpha = 160;
const char* const NotPngMessage =
  QT_TRANSLATE_NOOP("Messages", "Изображение в буфере обмена не является блоком карты: на нём изображение не в формате PNG");

bool HoldsImage(const QMimeData* data)
{
  return data && (data->hasFormat(BlockMimeType) || data->hasImage());
}

// The refusal in the user's language: its pattern translated, its parts as they are.
QString RefusalText(const EBlockRefused& refusal)
{
  QString text = QCoreApplication::translate("Messages", refusal.Pattern);
  for (const std::string& part : refusal.Parts)
    text = text.arg(QString::fromStdString(part));
  return text;
}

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

} // namespace

void TFormEdit::TransformMap(TBlockTransform transform)
{
  if (!CanUseHistory() || !HasGrid())
    return;
  GridPixels();
  RepaintCells(Editor.ReplaceMap(Transformed(MapBlock(Doc), transform)));
}

void TFormEdit::PlaceCells(const TCellBlock& block, TCell topLeft)
{
  if (!CanUseHistory() || !HasGrid())
    return;
  GridPixels();
  RepaintCells(Editor.PlaceBlock(block, topLeft));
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
  if (MapSizeForIndex(sizeIndex) < Doc.MapSize && !Dialogs.Confirm(this, tr(ResizeQuestion)))
    return;
  GridPixels();
  RepaintCells(Editor.Resize(sizeIndex, PencilPaint(State, false), FormMap.FaceColor()));
}

void TFormEdit::CycleMirror()
{
  SetMirror(NextMirror(Mirror));
}

void TFormEdit::SetMirror(TMirror mirror)
{
  Mirror = mirror;
  ShowMarks();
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
  if (!HoldsImage(data))
    return;
  // Any image but a block in the map's own encoding is refused, with the reason.
  if (!data->hasFormat(BlockMimeType))
    throw EInOutError(NotPngMessage);
  const QByteArray png = data->data(BlockMimeType);
  std::optional<TCellBlock> block;
  try {
    block = DecodeBlockPng(std::string_view(png.constData(), std::size_t(png.size())));
  } catch (const EBlockRefused& refusal) {
    throw EInOutError(RefusalText(refusal).toStdString());
  }
  ShowFloating(*block);
}

bool TFormEdit::ClipboardHasImage() const
{
  // Asking the clipboard may cross to the display server: once per change.
  if (!ClipboardImage)
    ClipboardImage = HoldsImage(QGuiApplication::clipboard()->mimeData());
  return *ClipboardImage;
}

void TFormEdit::TurnFloating(TBlockTransform transform)
{
  if (!Floating)
    return;
  ShowFloating(Transformed(*Floating, transform));
}

bool TFormEdit::DropFloatingOrSelection()
{
  const bool had = Floating || Selection;
  if (Floating)
    Floating.reset();
  else
    Selection.reset();
  ShowMarks();
  return had;
}

void TFormEdit::LeaveSelectMode()
{
  SelectAnchor.reset();
  Selection.reset();
  ShowMarks();
}

void TFormEdit::SelectPress(TCell cell)
{
  SelectAnchor = cell;
  SelectDragged = false;
  // A click outside the selection drops it; a drag draws the next one.
  if (Selection && !Contains(*Selection, cell)) {
    Selection.reset();
    ShowMarks();
  }
}

void TFormEdit::SelectMove(TCell cell)
{
  if (!SelectDragged && cell == *SelectAnchor)
    return;
  SelectDragged = true;
  Selection = RectOf(*SelectAnchor, cell, Doc.MapSize);
  ShowMarks();
}

void TFormEdit::MoveFloating(TCell cell)
{
  // The block is held by its middle; only the rectangles it leaves and enters are repainted.
  const TCell at{cell.X - Floating->Width / 2, cell.Y - Floating->Height / 2};
  if (at == FloatingAt)
    return;
  FloatingAt = at;
  ShowMarks();
}

void TFormEdit::ShowFloating(TCellBlock block)
{
  Floating = std::move(block);
  FloatingAt = TCell{PointerAt.X - Floating->Width / 2, PointerAt.Y - Floating->Height / 2};
  // Made once, one pixel a cell, so a move only draws it at the view's pitch.
  QImage picture(Floating->Width, Floating->Height, QImage::Format_ARGB32);
  for (int y = 0; y < Floating->Height; ++y) {
    auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
    for (int x = 0; x < Floating->Width; ++x) {
      const QRgb rgb = RgbOfColor(Floating->Colors[Floating->Index(x, y)]);
      row[x] = qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), PreviewAlpha);
    }
  }
  FloatingMark->SetPicture(std::move(picture));
  ShowMarks();
}

void TFormEdit::PlaceFloating(TCell cell)
{
  // Held at the pressed cell: the preview may not have caught up with a view that just moved.
  MoveFloating(cell);
  const TCellBlock block = std::move(*Floating);
  Floating.reset();
  ShowMarks();
  GridPixels();
  RepaintCells(Editor.PlaceBlock(block, FloatingAt));
}

void TFormEdit::ShowMarks()
{
  SelectionMark->Show(Selection ? *Selection : TCellRect{});
  FloatingMark->Show(Floating ? BlockRect(*Floating, FloatingAt) : TCellRect{});
  MirrorAxes->Show(Mirror, Doc.MapSize);
}
