#pragma once
// An editable drop-down list whose entry changes only by the user's choice: a pick from the
// list, the arrow keys or typed text. Leaving the text field or pressing Enter selects nothing.

#include <QStringList>

#include <functional>

class QComboBox;
class QObject;
class QWidget;

QComboBox* NewEditableList(QWidget* parent, const QStringList& entries);

// Runs chosen(index) on each choice the user makes: the entry picked from the list or stepped to
// with the arrow keys, or for typed text the entry of that text (-1 when none has it).
void OnUserChoice(QComboBox* list, QObject* context, std::function<void(int)> chosen);

// The entry whose text equals the field's text exactly; -1 for none.
int EntryOfText(const QComboBox* list);
