#include "EditableList.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

int EntryWithText(const QComboBox* list, const QString& text)
{
  return list->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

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

void OnUserChoice(QComboBox* list, QObject* context, std::function<void(int)> chosen)
{
  QObject::connect(list, &QComboBox::activated, context, chosen);
  QObject::connect(list->lineEdit(), &QLineEdit::textEdited, context,
                   [list, chosen](const QString& text) { chosen(EntryWithText(list, text)); });
}

int EntryOfText(const QComboBox* list)
{
  return EntryWithText(list, list->currentText());
}
