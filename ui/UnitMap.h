#pragma once
// The overview window: the whole map at one pixel per cell, the size list that alone sets the
// map size, the status panels the editor writes, and the click that scrolls the editor.

#include "Dialogs.h"
#include "DrawingState.h"
#include "ImageBox.h"
#include "MapDocument.h"
#include "MapFile.h"

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class QComboBox;
class QLabel;
class QStatusBar;

class TFormEdit;

class TFormMap : public QWidget, public TOverviewTarget {
public:
  static constexpr int PanelCount = 5;

  // Selects the entry at storedSizeIndex, resets the raster, sets the status text and shows itself.
  TFormMap(TMapDocument& doc, TDrawingState& state, TDialogs& dialogs, int storedSizeIndex,
           QWidget* parent = nullptr);

  void AttachEditor(TFormEdit& formEdit);

  TMapDocument& Doc;
  TDrawingState& State;
  TDialogs& Dialogs;
  TFormEdit* FormEdit = nullptr;

  QLabel* Label1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  TImageBox* ImageMap = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  std::array<QLabel*, PanelCount> Panels{};

  QString PanelText(int panel) const;
  void SetPanelText(int panel, const QString& text);

  // The entry whose text equals the edit text, else -1.
  int ComboItemIndex() const;
  // Runs for every change of the list's selection or text by the user.
  void ComboBox1Change();
  // Scrolls the editor so that cell (x, y) comes to its top-left corner, as far as the range allows.
  void ImageMapMouseUp(int x, int y);

  void SelectSizeEntry(int index) override;
  void ResetOverview() override;

  // Copies the document's whole raster into the image (after a load wrote it directly).
  void ShowRaster();
  // One cell written by the stamp; shown when RepaintCells is called for the changed square.
  void SetCellPixel(int x, int y, TColor color);
  void RepaintCells(const QRect& cells);

protected:
  // The window has no close box; a close asked for by the window manager is refused too, so the
  // size list never goes away.
  void closeEvent(QCloseEvent* event) override;
};

// The image colour of a raster colour (red in the low byte) and back.
QRgb RgbOfColor(TColor color);
TColor ColorOfRgb(QRgb rgb);
