/*
 * Lets Left and Right carry an open menu across several menu bars, treated as one ring of rows.
 * The constructor installs the filter on the menus the bars hold at that moment, so menus added
 * later are not watched. The filter turns a key into a step of +1 or -1 and asks Neighbour, bar by
 * bar, whether the open menu sits at that bar's end. If it does, the filter closes the menu and
 * opens the first menu of the next bar or the last menu of the previous one.
 */
#include "MenuRows.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

TMenuRows::TMenuRows(QList<QMenuBar*> rows, QObject* parent) : QObject(parent), Rows(std::move(rows))
{
  for (QMenuBar* bar : Rows)
    for (QAction* item : bar->actions())
      if (QMenu* menu = item->menu())
        menu->installEventFilter(this);
}

QMenu* TMenuRows::Neighbour(QMenuBar* bar, QMenu* menu, int step) const
{
  const QList<QAction*> items = bar->actions();
  const qsizetype at = items.indexOf(menu->menuAction());
  // at is -1 when the menu is not on this bar; that case is rejected below.
  const bool atEnd = step > 0 ? at == items.size() - 1 : at == 0;
  if (at < 0 || !atEnd)
    return nullptr;
  const qsizetype row = Rows.indexOf(bar);
  // The step wraps around; with 3 rows, (2+1+3)%3 gives row 0 and (0-1+3)%3 gives row 2.
  QMenuBar* next = Rows[(row + step + Rows.size()) % Rows.size()];
  const QList<QAction*> nextItems = next->actions();
  // An empty bar, or an end item without a menu, gives null, and the key is left to the menu.
  return nextItems.isEmpty() ? nullptr : (step > 0 ? nextItems.front() : nextItems.back())->menu();
}

bool TMenuRows::eventFilter(QObject* watched, QEvent* event)
{
  if (event->type() != QEvent::KeyPress)
    return false;
  auto* menu = static_cast<QMenu*>(watched);
  const int key = static_cast<QKeyEvent*>(event)->key();
  // Right on an item with a submenu opens the submenu.
  const QAction* active = menu->activeAction();
  // Left always steps. Within a bar, Neighbour returns null, so the menu's own handling moves
  // along the bar.
  const int step = key == Qt::Key_Right && !(active && active->menu()) ? 1 : key == Qt::Key_Left ? -1 : 0;
  if (step == 0)
    return false;
  for (QMenuBar* bar : Rows)
    if (QMenu* next = Neighbour(bar, menu, step)) {
      menu->close();
      // Clears the old bar's highlight before the next bar takes over.
      bar->setActiveAction(nullptr);
      QMenuBar* nextBar = Rows[(Rows.indexOf(bar) + step + Rows.size()) % Rows.size()];
      nextBar->setActiveAction(next->menuAction());
      // Consumes the key so the old menu does not move as well.
      return true;
    }
  return false;
}
