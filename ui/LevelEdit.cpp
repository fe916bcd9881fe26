#include "LevelEdit.h"

#include <QLineEdit>

#include <algorithm>

namespace {

bool IsTypable(QChar c)
{
  return (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
}

// The level a text stands for: an optionally signed number, clamped to the range however many
// digits it has; anything else counts as 0.
int LevelOfText(const QString& text)
{
  qsizetype i = 0;
  const bool negative = !text.isEmpty() && text[0] == u'-';
  if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
    ++i;
  if (i == text.size())
    return MinLevel;
  int number = 0;
  for (; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c < u'0' || c > u'9')
      return MinLevel;
    // Stops growing past the range, so no count of digits can overflow.
    number = std::min(number * 10 + (c.unicode() - u'0'), MaxLevel + 1);
  }
  return ClampLevel(negative ? -number : number);
}

} // namespace

TLevelEdit::TLevelEdit(QWidget* parent) : QAbstractSpinBox(parent)
{
  lineEdit()->setText(QString::number(Level));
  connect(lineEdit(), &QLineEdit::textEdited, this, &TLevelEdit::TextEdited);
  connect(this, &QAbstractSpinBox::editingFinished, this, &TLevelEdit::ShowLevel);
}

void TLevelEdit::setValue(int level)
{
  level = ClampLevel(level);
  if (LevelOfText(lineEdit()->text()) != level)
    lineEdit()->setText(QString::number(level));
  SetLevel(level);
}

void TLevelEdit::stepBy(int steps)
{
  setValue(int(std::clamp<long long>(0LL + Level + steps, MinLevel, MaxLevel)));
  ShowLevel();
}

QValidator::State TLevelEdit::validate(QString& input, int&) const
{
  return std::all_of(input.cbegin(), input.cend(), IsTypable) ? QValidator::Acceptable : QValidator::Invalid;
}

QAbstractSpinBox::StepEnabled TLevelEdit::stepEnabled() const
{
  if (isReadOnly())
    return StepNone;
  StepEnabled steps = StepNone;
  if (Level < MaxLevel)
    steps |= StepUpEnabled;
  if (Level > MinLevel)
    steps |= StepDownEnabled;
  return steps;
}

void TLevelEdit::TextEdited(const QString& text)
{
  SetLevel(LevelOfText(text));
}

void TLevelEdit::ShowLevel()
{
  const QString text = QString::number(Level);
  if (lineEdit()->text() != text)
    lineEdit()->setText(text);
}

void TLevelEdit::SetLevel(int level)
{
  if (level == Level)
    return;
  Level = level;
  // The arrows' enabled look follows the level.
  update();
  emit valueChanged(Level);
}
