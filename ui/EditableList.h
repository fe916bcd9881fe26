#pragma once
// An editable drop-down list whose entry changes only by the user's choice: a pick from the
// list, the arrow keys or typed text. Leaving the text field or pressing Enter selects nothing.

#include <QStringList>

class QComboBox;
class QWidget;

QComboBox* NewEditableList(QWidget* parent, const QStringList& entries);
