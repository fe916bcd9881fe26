#pragma once
// The "Клавиши" window: every key and mouse action of the program in its language, the commands'
// keys taken from the command table. In English it is the README's keys table.

#include <QCoreApplication>
#include <QDialog>
#include <QKeySequence>
#include <QStringList>

class QTableWidget;

// The keys table's rows in the program's language, each where, key or button, what it does, as the
// window shows them: without the backticks that mark keys.
QList<QStringList> KeysTableRows();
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
