#pragma once
// Dialogs answered by the test: scripted answers in, a record of what was asked out.

#include "Dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <ostream>

class TFakeDialogs : public TDialogs {
public:
  // Answers used in order; an empty queue answers No / cancel, and so does a null file name.
  std::deque<bool> ConfirmAnswers;
  std::deque<bool> AskAnswers;
  std::deque<QString> OpenAnswers;
  std::deque<QString> SaveAnswers;

  QStringList Errors;
  QStringList Informations;
  QStringList Questions;
  // The program's own questions (Ask), apart from the save prompts.
  QStringList Asked;
  QStringList OpenStartNames;
  QStringList SaveFilters;
  QStringList SaveSuffixes;
  QStringList ShellOpened;
  // The window each box or file dialog was opened over, in the order they were asked for.
  QList<QWidget*> Parents;

  void ShowError(QWidget* parent, const QString& message) override;
  void ShowInformation(QWidget* parent, const QString& message) override;
  bool Confirm(QWidget* parent, const QString& question) override;
  bool Ask(QWidget* parent, const QString& question) override;
  std::optional<QString> OpenFileName(QWidget* parent, const QString& fileName, const QString& filter) override;
  std::optional<QString> SaveFileName(QWidget* parent, const QString& filter, const QString& defaultSuffix) override;
  void ShellOpen(const QString& path) override;
};

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os)
{
  *os << '"' << s.toStdString() << '"';
}
