#pragma once
// The "Клавиши" window: every key and mouse action of the program, read from the same table the
// README shows, so the two cannot differ.

#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QStringList>

class QTableWidget;

// The rows of a markdown table, header and rule left out, each cell trimmed and without backticks.
QList<QStringList> TableRows(const QString& markdown);
// The keys table as built into the program.
QString KeysTable();
// The key cell of the keys table's row keysRow, made from the command table: the keys of its
// commands in table order, a single character in backticks unless Ctrl or Alt goes with it.
QString CommandKeysCell(const char* keysRow);

class TKeysBox : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TKeysBox)

public:
  explicit TKeysBox(QWidget* parent = nullptr);
  QTableWidget* Table = nullptr;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  // The keys column takes its text's width up to a share of the table; longer lists wrap.
  void FitKeyColumn();
};
