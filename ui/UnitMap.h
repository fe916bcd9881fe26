#pragma once
// The overview window: the whole map at one pixel per cell, the size list that alone sets the
// map size, the status panels the editor writes, and the click that scrolls the editor.

#include "CellRect.h"
#include "CellView.h"
#include "Dialogs.h"
#include "DrawingState.h"
#include "FrameOverlay.h"
#include "GridRaster.h"
#include "ImageBox.h"
#include "MapDocument.h"
#include "MapFile.h"
#include "MapListener.h"
#include "PictureOverlay.h"
#include "Relief.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QComboBox;
class QLabel;
class QStatusBar;

// The image colour of a raster colour (red in the low byte) and back: the overview's pixels are
// the grid's.
static_assert(sizeof(QRgb) == sizeof(TPixel));
inline QRgb RgbOfColor(TColor color)
{
  return PixelOfColor(color);
}

inline TColor ColorOfRgb(QRgb rgb)
{
  return RGBColor(std::uint8_t(qRed(rgb)), std::uint8_t(qGreen(rgb)), std::uint8_t(qBlue(rgb)));
}

class TFormEdit;

class TFormMap : public QWidget, public TOverviewTarget, public TCellView {
  Q_DECLARE_TR_FUNCTIONS(TFormMap)

public:
  static constexpr int PanelCount = 5;

  // Selects the entry at storedSizeIndex, resets the raster, sets the status text and shows itself.
  TFormMap(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, int storedSizeIndex,
           QWidget* parent = nullptr);

  void AttachEditor(TFormEdit& formEdit);
  // A view told of every change the overview shows (the 3D view); null for none.
  void AttachListener(TMapListener* listener) { Listener = listener; }

  TMapDocument& Doc;
  TDrawingState& State;
  TDialogs& Dialogs;
  TFormEdit* FormEdit = nullptr;
  TMapListener* Listener = nullptr;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  TImageBox* ImageMap = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, PanelCount> Panels{};

  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);

  // The entry whose text equals the edit text, else -1.
  int ComboItemIndex() const;
  // Runs for every change of the list's selection or text by the user, or the wizard's size page;
  // refused while a grid shows a map.
  void ComboBox1Change();
  // Scrolls the editor so that cell (x, y) comes to its top-left corner, as far as the range allows.
  void ImageMapMouseUp(int x, int y);

  void SelectSizeEntry(int index) override;
  void ResetOverview() override;
  // A resize of the map open in the editor: the entry chosen and the map's size taken from the
  // list, the raster left to the editing core.
  void ChooseSizeForResize(int index);
  // The window face colour the raster holds outside the map.
  TColor FaceColor() const;

  // Copies the document's whole raster into the image (after a load wrote it directly).
  void ShowRaster();
  // Cells written by an edit; shown when RepaintCells is called for the changed rectangle.
  void PaintCell(int x, int y, TColor color) override { Line(y)[x] = RgbOfColor(color); }
  void PaintRun(int y, int firstX, int lastX, TColor color) override;
  void PaintCells(int y, int firstX, int lastX, const TColor* colors) override;
  // Shows the cells an edit changed; returns the cells whose look changed, their neighbours too
  // while the relief is shown.
  TCellRect RepaintCells(const TCellRect& cells);

  // The relief shading in place of the plain colours, here and, through the caller, in the editor.
  void ShowRelief(bool shown);
  bool ReliefShown() const { return ReliefOn; }
  const TReliefShading& Relief() const { return Shading; }
  // The editor scrolled, zoomed or changed its size: the frame of its view follows.
  void EditorViewChanged();

private:
  // ImageMap's pixels; its image is made once, with the window.
  uchar* MapBits = nullptr;
  qsizetype MapStride = 0;
  QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(MapBits + MapStride * y); }

  bool ReliefOn = false;
  TReliefShading Shading;
  TPictureOverlay ReliefPicture;
  // The editor's view, shown while the pointer is over the image.
  std::unique_ptr<TFrameOverlay> ViewFrame;
  bool Hovered = false;
  void ShowShades(const TCellRect& cells);
  void ShadeWholeMap();

protected:
  // The window has no close box; a close asked for by the window manager is refused too, so the
  // size list never goes away.
  void closeEvent(QCloseEvent* event) override;
};

