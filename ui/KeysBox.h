#pragma once
// The "Клавиши" window: every key and mouse action of the program, read from the same table the
// README shows, so the two cannot differ.

#include <QCoreApplication>
#include <QDialog>
#include <QStringList>

class QTableWidget;

// The rows of a markdown table, header and rule left out, each cell trimmed and without backticks.
QList<QStringList> TableRows(const QString& markdown);
// The keys table as built into the program.
QString KeysTable();

class TKeysBox : public QDialog {
  Q_DECLARE_TR_FUNCTIONS(TKeysBox)

public:
  explicit TKeysBox(QWidget* parent = nullptr);
  QTableWidget* Table = nullptr;
};
