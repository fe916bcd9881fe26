#include "KeysBox.h"

#include "CommandTable.h"

#include <QFile>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString KeysResource = QStringLiteral(":/Keys.md");
constexpr QSize BoxSize{760, 520};
constexpr int ColumnCount = 3;
// The table's first two lines: the column names and the rule under them.
constexpr int HeaderLines = 2;

} // namespace

QList<QStringList> TableRows(const QString& markdown)
{
  QList<QStringList> rows;
  const QStringList lines = markdown.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  for (qsizetype i = HeaderLines; i < lines.size(); ++i) {
    QStringList cells = lines[i].split(QLatin1Char('|'));
    // The leading and trailing bars leave an empty cell at each end.
    if (cells.size() < ColumnCount + 2)
      continue;
    cells = cells.mid(1, ColumnCount);
    for (QString& cell : cells)
      cell = cell.remove(QLatin1Char('`')).trimmed();
    rows.append(cells);
  }
  return rows;
}

QString KeysTable()
{
  QFile file(KeysResource);
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

namespace {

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

QString CommandKeysCell(const char* keysRow)
{
  QStringList keys;
  for (const TCommand& command : CommandTable())
    if (qstrcmp(command.KeysRow, keysRow) == 0)
      for (const QKeySequence& key : QKeySequence::listFromString(QString::fromLatin1(command.Keys)))
        keys << KeyCellText(key);
  return keys.join(QStringLiteral(", "));
}

TKeysBox::TKeysBox(QWidget* parent) : QDialog(parent)
{
  setWindowTitle(QStringLiteral("Клавиши"));
  resize(BoxSize);
  const QList<QStringList> rows = TableRows(KeysTable());
  Table = new QTableWidget(int(rows.size()), ColumnCount, this);
  Table->setHorizontalHeaderLabels({QStringLiteral("где"), QStringLiteral("клавиша или кнопка"), QStringLiteral("что делает")});
  Table->verticalHeader()->hide();
  Table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Table->setWordWrap(true);
  for (int r = 0; r < rows.size(); ++r)
    for (int c = 0; c < ColumnCount; ++c)
      Table->setItem(r, c, new QTableWidgetItem(rows[r][c]));
  Table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  Table->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
  Table->resizeRowsToContents();
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Table);
}
