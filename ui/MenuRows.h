#pragma once
// The tool window's menus in rows of bars when one row is too narrow for them: the arrow keys go
// from the last menu of a row to the first of the next and back, as along one bar.

#include <QList>
#include <QObject>

class QMenu;
class QMenuBar;

class TMenuRows : public QObject {
public:
  TMenuRows(QList<QMenuBar*> rows, QObject* parent);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QList<QMenuBar*> Rows;
  // The menu step from the menu of bar by one place, or null when the bar itself takes the step.
  QMenu* Neighbour(QMenuBar* bar, QMenu* menu, int step) const;
};
