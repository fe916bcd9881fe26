#pragma once
// The window "Рельеф 3D": the map as a lit surface beside the other windows, following every change
// of the map while shown. Its GL context is made the first time it opens; where no OpenGL can be
// had, opening it shows why and nothing else.

#include "Dialogs.h"
#include "MapDocument.h"
#include "MapListener.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QWidget>

class TTerrainView;

class TFormTerrain3D : public QWidget, public TMapListener {
  Q_DECLARE_TR_FUNCTIONS(TFormTerrain3D)

public:
  TFormTerrain3D(const TMapDocument& doc, TDialogs& dialogs, QWidget* parent = nullptr);

  // The windows it should hide the least of when it first opens.
  void AttachWindows(const QList<const QWidget*>& others) { Others = others; }

  // F3: shows the window, or hides it when shown. An error box over asker when OpenGL is missing.
  void Toggle(QWidget* asker);
  // Finds once whether OpenGL can be had, without opening the window.
  void ProbeOpenGL();
  // Why the window cannot be shown, in a sentence; empty while that is not known.
  QString Unavailable() const;
  bool KnownUnavailable() const { return !Missing.isEmpty(); }
  // Ctrl+Shift+S: the picture shown, written as a PNG file the user names.
  void SaveFrame();
  // The GL picture; null until the window first opened.
  TTerrainView* View() const { return GLView; }

  void CellsChanged(const TCellRect& cells) override;
  void MapReplaced() override;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  const TMapDocument& Doc;
  TDialogs& Dialogs;
  QList<const QWidget*> Others;
  TTerrainView* GLView = nullptr;
  // Why OpenGL cannot be had, once found; it does not come back within a run.
  QString Missing;
  bool Probed = false;
  bool Placed = false;
  // Changes made while hidden leave only this mark; the mesh is built whole at the next show.
  bool Stale = false;

  // The window with its view, or the reason it cannot be shown.
  bool Open();
  void PlaceBesideOthers();
  void StepVerticalScale(int steps);
};
