#pragma once
// The level field: a spin edit over 0..255 that takes any digits, "+" and "-" as typed. While the
// user types, the level follows the text at once (a number beyond the range as its nearest
// bound, a text that is no number as 0); the text itself is corrected on leaving or Enter.

#include "SurfaceType.h"

#include <QAbstractSpinBox>
#include <QString>
#include <QValidator>

class QWidget;

class TLevelEdit : public QAbstractSpinBox {
  Q_OBJECT
  Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)
  // Read by the accessibility layer, as a spin box's range.
  Q_PROPERTY(int minimum READ minimum CONSTANT)
  Q_PROPERTY(int maximum READ maximum CONSTANT)

public:
  explicit TLevelEdit(QWidget* parent = nullptr);

  int value() const { return Level; }
  int minimum() const { return MinLevel; }
  int maximum() const { return MaxLevel; }
  // Clamps to 0..255. The text is rewritten only when it does not already read as that level,
  // so the windows that follow a typed level do not overwrite what the user is typing.
  void setValue(int level);

  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

signals:
  void valueChanged(int level);

protected:
  StepEnabled stepEnabled() const override;

private:
  void TextEdited(const QString& text);
  void ShowLevel();
  void SetLevel(int level);

  int Level = 0;
};
