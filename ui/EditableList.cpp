#include "EditableList.h"

#include <QComboBox>
#include <QLineEdit>

QComboBox* NewEditableList(QWidget* parent, const QStringList& entries)
{
  auto* combo = new QComboBox(parent);
  combo->setEditable(true);
  // Typed text never becomes an entry, and nothing is completed behind the user's back.
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->addItems(entries);
  // The list would otherwise select the entry whose text the field shows whenever the field
  // loses the focus or gets Enter, so a list shown with no entry selected would pick one.
  QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo, nullptr);
  return combo;
}
