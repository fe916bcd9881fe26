/*
 * Builds the keys window's table. CommandKeysCell gathers one row's keys from the command table,
 * and KeysTableRows translates every row and strips the backticks that mark keys. TKeysBox shows
 * the result in a read-only three-column table whose key column is refitted whenever the window is
 * resized.
 */
#include "KeysBox.h"

#include "CommandTable.h"
#include "KeysRows.h"

#include <QResizeEvent>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr QSize BoxSize{760, 520};
constexpr int ColumnCount = 3;
constexpr int KeyColumn = 1;
constexpr int KeyColumnPercent = 30;

// Only the first combination is looked at. A key whose name is one character, with no Ctrl, Alt or
// Meta, goes in backticks with any Shift written before it, so Shift and = give Shift+`=`.
// Anything else, such as Ctrl+S, keeps the sequence's own portable text.
QString KeyCellText(const QKeySequence& key)
{
  const QKeyCombination combination = key[0];
  const QString name = QKeySequence(combination.key()).toString(QKeySequence::PortableText);
  const Qt::KeyboardModifiers mods = combination.keyboardModifiers();
  if (name.size() != 1 || (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return key.toString(QKeySequence::PortableText);
  return (mods & Qt::ShiftModifier ? QStringLiteral("Shift+") : QString()) + QLatin1Char('`') + name + QLatin1Char('`');
}

} // namespace

// Every command whose KeysRow equals keysRow adds each of its key sequences, in command-table
// order, joined by commas; with no match the cell is empty.
QString CommandKeysCell(const char* keysRow)
{
  QStringList keys;
  for (const TCommand& command : CommandTable())
    if (qstrcmp(command.KeysRow, keysRow) == 0)
      for (const QKeySequence& key : QKeySequence::listFromString(QString::fromLatin1(command.Keys)))
        keys << KeyCellText(key);
  return keys.join(QStringLiteral(", "));
}

QList<QStringList> KeysTableRows()
{
  const auto shown = [](const char* text) {
    // Translated under KeysTable, the context the rows were marked with.
    return QCoreApplication::translate("KeysTable", text).remove(QLatin1Char('`'));
  };
  QList<QStringList> rows;
  for (const TKeysRow& row : KeysRows())
    rows.append({shown(row.Where ? row.Where : AnyWindow),
                 row.CommandRow ? CommandKeysCell(row.CommandRow).remove(QLatin1Char('`')) : shown(row.Keys),
                 shown(row.Text)});
  return rows;
}

TKeysBox::TKeysBox(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(tr("Клавиши"));
  resize(BoxSize);
  const QList<QStringList> rows = KeysTableRows();
  Table = new QTableWidget(int(rows.size()), ColumnCount, this);
  Table->setHorizontalHeaderLabels({tr("где"), tr("клавиша или кнопка"), tr("что делает")});
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setWordWrap(true);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < ColumnCount; ++c)
      Table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setSectionResizeMode(KeyColumn, QHeaderView::Interactive);
  Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  // Rows follow the text column's width as the window's size gives it, now and after any resize.
  Table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table);
  FitKeyColumn();
}

void TKeysBox::resizeEvent(QResizeEvent* event)
{
  QDialog::resizeEvent(event);
  FitKeyColumn();
}

// The column takes the smaller of its content's width and 30 percent of the window; at the
// starting width of 760 that cap is 228 pixels.
void TKeysBox::FitKeyColumn()
{
  // The window's width, which the table follows; its own may not have followed yet.
  const int share = width() * KeyColumnPercent / 100;
  Table->setColumnWidth(KeyColumn, std::min(static_cast<const QAbstractItemView*>(Table)->sizeHintForColumn(KeyColumn), share));
}
